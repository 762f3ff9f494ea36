Do
Loop While 1 Until 2
For
Next Next

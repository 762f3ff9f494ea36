Dim a(3), i
For i = 0 To 3 Step 1
  a(i) = i ^ 2
Next
Print a(3) & vbCrLf

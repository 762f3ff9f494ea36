{$LIB a, b}
Print "x" _
  & "y"

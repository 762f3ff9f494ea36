Sub S(ByRef x)
  x = x + 1
End Sub
Function F(y)
  F = y * 2
End Function
Call S(1)
MsgBox F(2), 0

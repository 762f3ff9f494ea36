If a Then
  b = 1
ElseIf c Then
  b = 2
Else
  b = 3
End If
Select Case b
  Case 1, 2 To 3, Is > 4
  Case Else
End Select

Try
  Raise Exception.Create("x")
Catch e As Exception
  Print e.Message
Finally
End Try
With x
  .y = 1
End With

Sub
End Function

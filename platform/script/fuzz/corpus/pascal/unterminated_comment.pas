{ nie zu
begin end.
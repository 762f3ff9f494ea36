procedure P(var a: Integer); begin a := a + 1; end;
begin P(1 + 2); end.
begin WriteLn('offen);
end.
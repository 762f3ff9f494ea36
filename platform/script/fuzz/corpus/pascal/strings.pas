begin WriteLn('a'#13#10'b', #$41); { comment } (* other *) // line
end.
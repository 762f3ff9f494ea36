INSERT INTO T VALUES ('it"s; /* x */', "a''b;--c");
SELECT 1 FROM R;SELECT 2
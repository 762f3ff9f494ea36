SET TERM ;
SET TERM !! ;
SELECT 1!!SET TERM	;!!
;;;
--
/**/
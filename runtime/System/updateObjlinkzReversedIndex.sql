/* Update step for tenants created before the caller lookup's expression
   index existed: creates OBJLINKZ_WERT_REVERSED (the phone-number index's
   digits reversed, so that "ends with" is a lookup of the beginning) where
   it is missing and leaves a tenant that has it alone, so the update
   scripts may run this file on every update (ExecSQLScr with its lines).
   New tenants get the index from corebase.kdt. */

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'OBJLINKZ_WERT_REVERSED')) THEN
    EXECUTE STATEMENT 'CREATE INDEX OBJLINKZ_WERT_REVERSED ON OBJLINKZ COMPUTED BY (REVERSE(WERT))';
END^

SET TERM ; ^

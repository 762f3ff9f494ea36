"""SMTP sink of the mail tests: aiosmtpd hands every message to this handler,
which delivers it into a Maildir (the IMAP server's inbox). The envelope goes
into two headers in front, so that tests see where a BCC copy went. Once a
client has switched to TLS, AUTH PLAIN takes the test user's password only."""
import binascii
import mailbox
from base64 import b64decode

from aiosmtpd.smtp import MISSING, AuthResult, LoginPassword


class MaildirSink:
    def __init__(self, maildir, user, password):
        self.box = mailbox.Maildir(maildir, create=True)
        self.user = user.encode()
        self.password = password.encode()

    @classmethod
    def from_cli(cls, parser, *args):
        # aiosmtpd passes the arguments after the class name.
        if len(args) != 3:
            parser.error("MaildirSink takes the Maildir folder, the user and the password")
        return cls(*args)

    async def auth_PLAIN(self, server, args):
        if len(args) == 1:
            data = await server.challenge_auth("")
            if data is MISSING:
                return AuthResult(success=False)
        else:
            try:
                data = b64decode(args[1], validate=True)
            except (binascii.Error, ValueError):
                return AuthResult(success=False)
        parts = data.split(b"\0")
        if len(parts) != 3:
            return AuthResult(success=False)
        login, password = parts[1], parts[2]
        accepted = login == self.user and password == self.password
        return AuthResult(success=accepted, auth_data=LoginPassword(login, password))

    async def handle_DATA(self, server, session, envelope):
        envelope_lines = (
            "X-Sink-Mail-From: %s\r\nX-Sink-Rcpt-To: %s\r\n"
            % (envelope.mail_from, ", ".join(envelope.rcpt_tos))
        ).encode("ascii", "replace")
        self.box.add(envelope_lines + envelope.original_content)
        return "250 Message accepted for delivery"

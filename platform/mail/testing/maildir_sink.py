"""SMTP sink of the mail tests: aiosmtpd hands every message to this handler,
which delivers it into a Maildir (the IMAP server's inbox). The envelope goes
into two headers in front, so that tests see where a BCC copy went."""
import mailbox


class MaildirSink:
    def __init__(self, maildir):
        self.box = mailbox.Maildir(maildir, create=True)

    @classmethod
    def from_cli(cls, parser, *args):
        # aiosmtpd passes the arguments after the class name: the Maildir.
        if len(args) != 1:
            parser.error("MaildirSink takes the Maildir folder as its one argument")
        return cls(args[0])

    async def handle_DATA(self, server, session, envelope):
        envelope_lines = (
            "X-Sink-Mail-From: %s\r\nX-Sink-Rcpt-To: %s\r\n"
            % (envelope.mail_from, ", ".join(envelope.rcpt_tos))
        ).encode("ascii", "replace")
        self.box.add(envelope_lines + envelope.original_content)
        return "250 Message accepted for delivery"

"""aiosmtpd handler for the mail tests: records what the server was told into a folder.

Arguments: FOLDER [USER PASSWORD [plainauth]]
- every message: FOLDER/msgN.json (envelope, decoded subject and body, raw text, TLS, login)
- every login attempt: a line in FOLDER/auth.jsonl (mechanism, user, password, TLS)
- with USER set, MAIL FROM needs a login; "plainauth" offers AUTH without TLS as well.
- a recipient whose local part starts with "refuse" is refused with 550.
"""
import email
import json
import os
from email import policy

from aiosmtpd.smtp import SMTP


class Recorder:
    def __init__(self, folder, user="", password="", mode=""):
        self.folder = folder
        self.user = user
        self.password = password
        self.plain_auth = mode == "plainauth"
        self.count = 0

    @classmethod
    def from_cli(cls, parser, *args):
        return cls(*args)

    def _append(self, name, record):
        with open(os.path.join(self.folder, name), "a", encoding="utf-8") as f:
            f.write(json.dumps(record) + "\n")

    @staticmethod
    def _implicit_tls(server):
        return server.transport.get_extra_info("ssl_object") is not None

    @classmethod
    def _tls(cls, server):
        return server._tls_protocol is not None or cls._implicit_tls(server)

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        # aiosmtpd only counts STARTTLS as encryption; a connection that began with TLS is too.
        if self._implicit_tls(server) or (self.plain_auth and not self._tls(server)):
            server._auth_require_tls = False
            if not any(r.startswith("250-AUTH") for r in responses):
                responses.insert(len(responses) - 1, "250-AUTH LOGIN PLAIN")
        return responses

    def _checker(self, server):
        def check(mechanism, login, password):
            login = login.decode("utf-8", "replace")
            password = password.decode("utf-8", "replace")
            self._append("auth.jsonl", {"mechanism": mechanism, "login": login,
                                        "password": password, "tls": self._tls(server)})
            return login == self.user and password == self.password
        return check

    async def auth_LOGIN(self, server, args):
        server._auth_callback = self._checker(server)
        return await SMTP.auth_LOGIN(server, None, args)

    async def auth_PLAIN(self, server, args):
        server._auth_callback = self._checker(server)
        return await SMTP.auth_PLAIN(server, None, args)

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.user and not session.authenticated:
            return "530 5.7.0 Authentication required"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("refuse"):
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=policy.default)
        part = msg.get_body(("html", "plain"))
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "subject": str(msg["subject"]),
            "headers": [k for k in msg.keys()],
            "to": str(msg["to"]),
            "from": str(msg["from"]),
            "content_type": msg.get_content_type(),
            "body": part.get_content() if part is not None else "",
            "raw": raw.decode("utf-8", "replace"),
            "tls": self._tls(server),
            "authenticated": bool(session.authenticated),
        }
        self.count += 1
        path = os.path.join(self.folder, "msg%d.json" % self.count)
        with open(path + ".part", "w", encoding="utf-8") as f:
            json.dump(record, f)
        os.replace(path + ".part", path)
        return "250 Message accepted for delivery"

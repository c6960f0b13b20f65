#!/usr/bin/env python3
"""The kit in the code sets of its users: ".ec" sources written in each code
set (host variable names, comments, C strings, SQL strings, defines and an
include file holding multibyte text) are translated by dunlin under the
matching CLIENT_LOCALE, filtered by mbquote, compiled with gcc -Wall -Werror
and run against a fresh stores7; the bytes the program stores and fetches must
be the bytes of the source. Also: bad byte sequences, unknown locale names,
incompatible DB_LOCALE, DBDATE forms.

  test_locale.py [-v] [TestClass[.test]]
"""
import os
import shutil
import subprocess
import tempfile
import unittest

KIT = os.path.abspath(os.environ.get("KIT_DIR", "build/kit"))
BIN = os.path.join(KIT, "bin")
LOCALE_VARS = ("CLIENT_LOCALE", "DB_LOCALE", "DBNLS", "DBDATE", "GL_DATE", "LANG", "DBLANG",
               "LC_CTYPE", "LC_COLLATE", "LC_NUMERIC", "LC_MONETARY", "LC_TIME")

# locale, Python codec, gcc's name of the code set, a word for names (letters
# only), and texts of at most 15 bytes. In Shift-JIS, Big5 and GBK the second
# byte of a character may be 0x5C "\" or 0x7C "|" (never 0x22 '"' or 0x25
# "%": trail bytes start at 0x40): the texts hold such characters.
CODESETS = [
    ("en_US.1252", "cp1252", "CP1252", "Größe", ["Café €5", "Ærø ‰ ñ"]),
    ("de_DE.8859-1", "latin-1", "ISO-8859-1", "Straße", ["Müller ß", "¡Olé! ÿ"]),
    ("en_US.utf8", "utf-8", "UTF-8", "naïve", ["日本語 ü", "€ 𝄞"]),
    # 表 95 5C, ソ 83 5C, 能 94 5C, 十 8F 5C, ポ 83 7C
    ("ja_JP.sjis", "cp932", "CP932", "表示", ["表ソ能十ポ", "ソ\\表|"]),
    # 許 B3 5C, 功 A5 5C, 枯 AC 5C, 弋 A4 7C
    ("zh_TW.big5", "big5", "CP950", "許可", ["許功枯弋", "功\\弋|"]),
    # 乗 81 5C, 亅 81 7C
    ("zh_CN.gb", "gbk", "GBK", "中文", ["乗亅中文", "乗\\亅|"]),
    ("ko_KR.ksc", "euc_kr", "EUC-KR", "한글", ["한국어 글", "가나다"]),
    ("ja_JP.ujis", "euc_jp", "EUC-JP", "日本", ["日本語表示", "ソフト"]),
]


def kit_env(**extra):
    env = dict(os.environ)
    for k in LOCALE_VARS:
        env.pop(k, None)
    env["QUARNDIR"] = KIT
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.update(extra)
    return env


def run(args, cwd, timeout=120, **env):
    p = subprocess.run(args, cwd=cwd, env=kit_env(**env), capture_output=True, timeout=timeout)
    return p.returncode, p.stdout, p.stderr


def c_text(text, codec):
    """text as the body of a C string literal in the source code set: the
    bytes of every character as they are, with only the characters "\\" and
    '"' escaped (not the bytes of that value inside multibyte characters)."""
    return text.replace("\\", "\\\\").replace('"', '\\"').encode(codec)


def kit_cc_flags():
    with open(os.path.join(BIN, "dcc")) as f:
        for line in f:
            line = line.strip()
            if line.startswith('set -- "$CC"') and "-lsqlrun" in line:
                words = line.split()
                return [w for w in words[2:] if w.startswith("-f")]
    return []


class Stores:
    """One fresh stores7 per test run, copied into each program's directory."""
    path = None

    @classmethod
    def database(cls):
        if cls.path is None:
            d = tempfile.mkdtemp(prefix="stores-")
            rc, _, err = run([os.path.join(BIN, "mkstores7")], d)
            if rc != 0:
                raise RuntimeError("mkstores7 failed: " + err.decode("latin-1"))
            cls.path = os.path.join(d, "stores7.db")
        return cls.path


# The program: a host variable with a multibyte name (declared in a declare
# section and taking its text from a define of the include file), a comment in
# and out of statements, a C string and an SQL string with multibyte text.
# It prints in hex what it stored and what came back, so the comparison is of
# bytes. fill() puts in the word, the names and the texts.
INCLUDE = b"""/* @WORD@: the texts of this program */
#define TEXT0 "@TEXT0@"
"""
PROGRAM = b"""#include <stdio.h>
#include <string.h>
/* @WORD@ -- @TEXT0C@ */
EXEC SQL include sqlca;
EXEC SQL include "texts.h";
EXEC SQL define WIDTH 21;
EXEC SQL define @DNAME@ "@REV0@";

static void hex(const char *label, const char *s)
{
    size_t n = strlen(s);
    while (n > 0 && s[n - 1] == ' ') n--;
    printf("%s ", label);
    while (n-- > 0) printf("%02x", (unsigned char) *s++);
    printf("\\n");
}

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char @NAME@[WIDTH];   /* @TEXT0C@ */
    char got_lname[WIDTH], got_company[WIDTH];
    int num, n;
    EXEC SQL END DECLARE SECTION;

    strcpy(@NAME@, TEXT0);
    hex("c-string", "@TEXT1@");
    EXEC SQL database stores7;
    if (sqlca.sqlcode != 0) { printf("database %ld\\n", (long) sqlca.sqlcode); return 1; }
    EXEC SQL insert into customer (customer_num, lname, company)   -- @TEXT0C@
        values (0, '@SQL1@', :@NAME@);   /* @TEXT1C@ */
    if (sqlca.sqlcode != 0) { printf("insert %ld\\n", (long) sqlca.sqlcode); return 1; }
    num = sqlca.sqlerrd[1];
    EXEC SQL select lname, company into :got_lname, :got_company
        from customer where customer_num = :num;
    if (sqlca.sqlcode != 0) { printf("select %ld\\n", (long) sqlca.sqlcode); return 1; }
    hex("lname", got_lname);
    hex("company", got_company);
    EXEC SQL update customer set fname = @DNAME@ where customer_num = :num;
    EXEC SQL select fname into :got_lname from customer where customer_num = :num;
    hex("fname", got_lname);
    EXEC SQL select count(*) into :n from customer
        where lname = '@SQL1@' and company = :@NAME@;
    printf("count %d %ld\\n", n, (long) sqlca.sqlcode);
    return 0;
}
"""


def fill(template, word, texts, codec):
    t0, t1 = (t.encode(codec) for t in texts)
    subs = {
        b"@WORD@": word.encode(codec),
        b"@NAME@": ("v_" + word).encode(codec),
        b"@DNAME@": ("d_" + word).encode(codec),
        # Reversed, the texts end in a character whose second byte is "\"
        # (Shift-JIS, Big5, GBK) right before the closing quote.
        b"@REV0@": texts[0][::-1].encode(codec),
        b"@TEXT0@": c_text(texts[0], codec),
        b"@TEXT1@": c_text(texts[1], codec),
        # In comments the raw text (a comment ends only at "*/").
        b"@TEXT0C@": t0,
        b"@TEXT1C@": t1,
        # SQL text reaches the generated C string as it stands, so a
        # backslash is written as in C.
        b"@SQL1@": c_text(texts[1].replace("'", "''"), codec),
    }
    for k, v in subs.items():
        template = template.replace(k, v)
    return template


class ProgramCase(unittest.TestCase):
    """Helpers: translate, filter, compile and run a program."""

    def build(self, tmp, locale, charset, mbquote_opts, translate=True, dunlin_opts=()):
        if translate:
            rc, out, err = run([os.path.join(BIN, "dunlin")] + list(dunlin_opts) + ["prog.ec"],
                               tmp, CLIENT_LOCALE=locale)
            self.assertEqual((rc, out, err), (0, b"", b""))
        if mbquote_opts is not None:
            rc, out, err = run([os.path.join(BIN, "mbquote")] + mbquote_opts + ["prog.c"], tmp,
                               CLIENT_LOCALE=locale)
            self.assertEqual((rc, err), (0, b""))
        # gcc reads the source in its code set: multibyte names become
        # identifiers, and what is left unescaped in strings is written back
        # in the same code set.
        args = ["gcc", "-std=c99", "-Wall", "-Werror", "-Wno-unused-variable",
                "-Wno-unused-label", "-finput-charset=" + charset, "-fexec-charset=" + charset]
        args += kit_cc_flags()
        args += ["-I" + os.path.join(KIT, "incl", "vade"), "prog.c", "-o", "prog",
                 "-L" + os.path.join(KIT, "lib"), "-Wl,-rpath," + os.path.join(KIT, "lib"),
                 "-lsqlrun", "-lpthread"]
        b = subprocess.run(args, cwd=tmp, capture_output=True)
        self.assertEqual(b.returncode, 0, b.stderr.decode("latin-1"))

    def run_program(self, locale, codec, charset, src):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "prog.ec"), "wb") as f:
                f.write(src)
            shutil.copy(Stores.database(), tmp)
            self.build(tmp, locale, charset, [])
            rc, out, err = run(["./prog"], tmp, CLIENT_LOCALE=locale, DBPATH=tmp)
            self.assertEqual(rc, 0, err.decode("latin-1"))
            return out

    def date_program(self, tmp):
        with open(os.path.join(tmp, "prog.ec"), "wb") as f:
            f.write(DATES)
        shutil.copy(Stores.database(), tmp)
        self.build(tmp, "en_US.1252", "CP1252", None)

    def check_translation(self, tmp, codec, word, text):
        """dunlin's own output keeps every multibyte byte as it was."""
        with open(os.path.join(tmp, "prog.c"), "rb") as f:
            c = f.read()
        self.assertIn(b"char " + ("v_" + word).encode(codec) + b"[21];", c)
        self.assertIn(b'"' + c_text(text, codec) + b'"', c)
        self.assertIn(c_text("'" + text.replace("'", "''") + "'", codec), c)


class LocaleProgramTest(ProgramCase):
    """The program in every code set, through every filter option."""

    def test_round_trip_in_each_code_set(self):
        for locale, codec, charset, word, texts in CODESETS:
            t0, t1 = (t.encode(codec) for t in texts)
            r0 = texts[0][::-1].encode(codec)
            want = ("c-string %s\nlname %s\ncompany %s\nfname %s\ncount 1 0\n"
                    % (t1.hex(), t1.hex(), t0.hex(), r0.hex())).encode()
            for style, opts in ((), None), ((), []), ((), ["-all"]), ((), ["-comm"]), \
                    ((), ["-all", "-comm"]), (("-thread",), []):
                with self.subTest(locale=locale, mbquote=opts, style=style):
                    with tempfile.TemporaryDirectory(prefix="loc-") as tmp:
                        with open(os.path.join(tmp, "prog.ec"), "wb") as f:
                            f.write(fill(PROGRAM, word, texts, codec))
                        with open(os.path.join(tmp, "texts.h"), "wb") as f:
                            f.write(fill(INCLUDE, word, texts, codec))
                        shutil.copy(Stores.database(), tmp)
                        self.build(tmp, locale, charset, opts, dunlin_opts=style)
                        if opts is None:
                            self.check_translation(tmp, codec, word, texts[1])
                        rc, out, err = run(["./prog"], tmp, CLIENT_LOCALE=locale, DBPATH=tmp)
                        self.assertEqual(out, want, err.decode("latin-1"))
                        self.assertEqual(rc, 0)


SPLIT = b"""#include <stdio.h>
int pad@P@;
static void hex(const char *s)
{
    while (*s) printf("%02x", (unsigned char) *s++);
    printf("\\n");
}
int main(void)
{
    hex("@T@");
    hex("x@T@");
    return 0;
}
"""


class LineSplitTest(ProgramCase):
    """With -lw: dunlin splits long lines between characters, never inside
    one, also where a character straddles its copy blocks; mbquote and the
    compiler then give back the very bytes."""

    def test_split_lines(self):
        for locale, codec, charset, _, texts in CODESETS:
            text = texts[0] * 60  # more than 1024 bytes in all
            want = "%s\n78%s\n" % (text.encode(codec).hex(), text.encode(codec).hex())
            # The pads move the 1024-byte block ends through all positions
            # inside a character.
            for width, pad in ((20, 0), (21, 1), (22, 2), (23, 3)):
                with self.subTest(locale=locale, width=width), \
                        tempfile.TemporaryDirectory() as tmp:
                    with open(os.path.join(tmp, "prog.ec"), "wb") as f:
                        src = SPLIT.replace(b"@T@", c_text(text, codec))
                        f.write(src.replace(b"@P@", b"_" * pad))
                    rc, out, err = run([os.path.join(BIN, "dunlin"), "-lw:%d" % width,
                                        "prog.ec"], tmp, CLIENT_LOCALE=locale)
                    self.assertEqual((rc, out, err), (0, b"", b""))
                    with open(os.path.join(tmp, "prog.c"), "rb") as f:
                        for line in f.read().split(b"\n"):
                            if line.endswith(b"\\"):
                                self.assertLessEqual(len(line), width + 1)
                                line[:-1].decode(codec)  # whole characters only
                    self.build(tmp, locale, charset, [])
                    rc, out, err = run(["./prog"], tmp)
                    self.assertEqual((rc, out.decode()), (0, want), err.decode("latin-1"))


class FileNameTest(ProgramCase):
    """Source names whose characters hold a byte 0x5C: that byte separates no
    directory, so the output takes the whole stem and the line markers name
    the very file."""

    def test_names_with_backslash_bytes(self):
        for locale, codec, charset, stem in [("ja_JP.sjis", "cp932", "CP932", "能力表"),
                                             ("zh_TW.big5", "big5", "CP950", "許功"),
                                             ("zh_CN.gb", "gbk", "GBK", "乗")]:
            for opts in ([], ["-local"]):
                with self.subTest(locale=locale, opts=opts), tempfile.TemporaryDirectory() as tmp:
                    base = stem.encode(codec)
                    sub = os.path.join(tmp.encode(), b"sub")
                    os.mkdir(sub)
                    with open(os.path.join(sub, base + b".ec"), "wb") as f:
                        f.write(b"#include <stdio.h>\nint main(void)\n{\n"
                                b"    EXEC SQL BEGIN DECLARE SECTION;\n    int n;\n"
                                b"    EXEC SQL END DECLARE SECTION;\n"
                                b"    EXEC SQL declare c cursor for select 1 from customer;\n"
                                b'    printf("%d\\n", __LINE__);\n    return 0;\n}\n')
                    p = subprocess.run([os.path.join(BIN, "dunlin")] + opts
                                       + ["-p", tmp.encode(), b"sub/" + base + b".ec"], cwd=tmp,
                                       env=kit_env(CLIENT_LOCALE=locale), capture_output=True)
                    self.assertEqual((p.returncode, p.stdout, p.stderr), (0, b"", b""))
                    with open(os.path.join(tmp.encode(), base + b".c"), "rb") as f:
                        c = f.read()
                    self.assertIn(b'#line 7 "sub/' + base + b'.ec"\n', c)
                    os.rename(os.path.join(tmp.encode(), base + b".c"),
                              os.path.join(tmp, "prog.c"))
                    self.build(tmp, locale, charset, [], translate=False)
                    rc, out, err = run(["./prog"], tmp)
                    self.assertEqual((rc, out), (0, b"8\n"), err.decode("latin-1"))


DATES = b"""#include <stdio.h>
EXEC SQL include sqlca;
int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char d[11], wide[21];
    int n;   /* the shorter forms come padded with blanks */
    EXEC SQL END DECLARE SECTION;
    EXEC SQL database stores7;
    EXEC SQL select order_date into :d from orders where order_num = 1001;
    printf("%s %ld\\n", d, (long) sqlca.sqlcode);
    EXEC SQL update orders set ship_date = :d where order_num = 1001;
    EXEC SQL select count(*) into :n from orders where order_num = 1001
        and ship_date = order_date;
    printf("%d %ld\\n", n, (long) sqlca.sqlcode);
    EXEC SQL select order_date into :wide from orders where order_num = 1001;
    EXEC SQL update orders set ship_date = :wide where order_num = 1001;
    EXEC SQL select count(*) into :n from orders where order_num = 1001
        and ship_date = order_date;
    printf("%d %ld\\n", n, (long) sqlca.sqlcode);
    return 0;
}
"""

# DBDATE, order 1001's date (2024-03-02) as the program gets it.
DATE_FORMS = [("MDY4/", "03/02/2024"), ("DMY4-", "02-03-2024"), ("Y4MD.", "2024.03.02"),
              ("DMY2/", "02/03/24"), ("", "03/02/2024"), ("MDY40", "03022024"),
              ("Y2DM,", "24,02,03")]


class DateFormTest(ProgramCase):
    """A date fetched into a character host variable takes the DBDATE form,
    and text in that form (blank-padded, as a character array is) is stored
    as that date."""

    def test_fetched_dates(self):
        with tempfile.TemporaryDirectory() as tmp:
            self.date_program(tmp)
            for dbdate, text in DATE_FORMS:
                with self.subTest(dbdate=dbdate):
                    rc, out, err = run(["./prog"], tmp, DBPATH=tmp, DBDATE=dbdate)
                    self.assertEqual((rc, out.decode()), (0, "%s 0\n1 0\n1 0\n" % text.ljust(10)),
                                     err.decode("latin-1"))

    def test_bad_date_text(self):
        """Text that is no date in the DBDATE form is refused for a DATE
        column, not stored as it is."""
        src = b"""#include <stdio.h>
#include <string.h>
EXEC SQL include sqlca;
int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char d[21];
    EXEC SQL END DECLARE SECTION;
    EXEC SQL database stores7;
    strcpy(d, "not a date");
    EXEC SQL update orders set ship_date = :d where order_num = 1001;
    printf("%d ", sqlca.sqlcode < 0);
    EXEC SQL update orders set ship_date = '13/45/2024' where order_num = 1002;
    printf("%d\\n", sqlca.sqlcode < 0);
    return 0;
}
"""
        out = self.run_program("en_US.1252", "cp1252", "CP1252", src)
        self.assertEqual(out, b"1 1\n")


PATTERNS = b"""#include <stdio.h>
EXEC SQL include sqlca;
int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n;
    EXEC SQL END DECLARE SECTION;
    EXEC SQL database stores7;
    EXEC SQL insert into customer (customer_num, lname) values (0, '@T@');
    EXEC SQL select count(*) into :n from customer where lname matches '@T@';
    printf("%d ", n);
    EXEC SQL select count(*) into :n from customer where lname matches '@H@?';
    printf("%d ", n);
    EXEC SQL select count(*) into :n from customer where lname like '@H@_';
    printf("%d\\n", n);
    return 0;
}
"""


IDENTIFIERS = b"""#include <stdio.h>
EXEC SQL include sqlca;
int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char v[21];
    EXEC SQL END DECLARE SECTION;
    EXEC SQL database stores7;
    EXEC SQL create temp table @T@ (@C@ char(20));
    EXEC SQL insert into @T@ (@C@) values ('@V@');
    EXEC SQL select @C@ into :v from @T@;
    printf("%ld %s\\n", (long) sqlca.sqlcode, v);
    /* A name of no column is refused, not read as a text. */
    EXEC SQL select x@C@ into :v from @T@;
    printf("%ld\\n", (long) sqlca.sqlcode);
    return 0;
}
"""


class IdentifierTest(ProgramCase):
    """Names in multibyte code sets."""

    def test_identifiers(self):
        """Table and column names with letters of the code set."""
        for locale, codec, charset, table, column in [
                ("de_DE.1252", "cp1252", "CP1252", "tÄble", "größe"),
                ("ja_JP.sjis", "cp932", "CP932", "表", "名前"),
                ("en_US.utf8", "utf-8", "UTF-8", "tÄble", "名前")]:
            with self.subTest(locale=locale):
                src = IDENTIFIERS.replace(b"@T@", table.encode(codec))
                src = src.replace(b"@C@", column.encode(codec)).replace(b"@V@", b"v")
                out = self.run_program(locale, codec, charset, src)
                self.assertEqual(out, b"0 v" + b" " * 19 + b"\n-217\n")


class PatternTest(ProgramCase):
    """Patterns in multibyte code sets."""

    def test_patterns(self):
        """MATCHES and LIKE patterns step characters of the client code set:
        "?" and "_" stand for one character, and a byte 0x5C inside a
        character is no escape."""
        for locale, codec, charset, text in [("ja_JP.sjis", "cp932", "CP932", "ソ表"),
                                             ("zh_TW.big5", "big5", "CP950", "許功"),
                                             ("en_US.utf8", "utf-8", "UTF-8", "ソ表"),
                                             ("ja_JP.ujis", "euc_jp", "EUC-JP", "ソ表")]:
            with self.subTest(locale=locale):
                src = PATTERNS.replace(b"@T@", text.encode(codec))
                src = src.replace(b"@H@", text[0].encode(codec))
                out = self.run_program(locale, codec, charset, src)
                self.assertEqual(out, b"1 1 1\n")


class BadInputTest(unittest.TestCase):
    """Byte sequences the client code set cannot read are reported at their
    own file and line, and no output is left."""

    CASES = [
        # locale, files (the first is translated), expected diagnostics
        ("ja_JP.sjis",
         {"bad.ec": b'EXEC SQL include "inc.h";\nint main(void)\n{\n    char *s = "a\x81\x20b";\n'
                    b"    EXEC SQL select fname from customer where lname = '\xa0\xff';\n"
                    b"    return 0;\n}\n",
          "inc.h": b"/* \x95\x5c ok */\n\nint bad\xfd;\n"},
         ["dunlin:inc.h:3: error -34380: ", "dunlin:bad.ec:4: error -34380: "]
         + ["dunlin:bad.ec:5: error -34380: "] * 2),
        ("zh_TW.big5", {"bad.ec": b"int x;\n\n\nint y; /* \xa4\x5c */ /* \xa4"},
         ["dunlin:bad.ec:4: error -34381: "]),
        ("en_US.utf8", {"bad.ec": b"int x;\n/* \xed\xa0\x80 */\nint y = '\xc3';\n"},
         ["dunlin:bad.ec:2: error -34380: "] * 3 + ["dunlin:bad.ec:3: error -34380: "]),
        ("ko_KR.ksc", {"bad.ec": b"int x; /* \xc7\xd1 */\nint y; /* \xc7\x41 */\n"},
         ["dunlin:bad.ec:2: error -34380: "]),
        # A character cut by the line end takes no newline with it.
        ("ja_JP.ujis", {"bad.ec": b"int a; /* \x8f\xa1\n*/ int b; /* \xff */\n"},
         ["dunlin:bad.ec:1: error -34380: ", "dunlin:bad.ec:2: error -34380: "]),
        ("zh_CN.gb", {"bad.ec": b"int a; /* \x81\n\n*/ int b; /* \xff */\n"},
         ["dunlin:bad.ec:1: error -34380: ", "dunlin:bad.ec:3: error -34380: "]),
    ]

    def test_bad_sequences(self):
        for locale, files, want in self.CASES:
            with self.subTest(locale=locale), tempfile.TemporaryDirectory() as tmp:
                for name, data in files.items():
                    with open(os.path.join(tmp, name), "wb") as f:
                        f.write(data)
                rc, out, err = run([os.path.join(BIN, "dunlin"), "bad.ec"], tmp,
                                   CLIENT_LOCALE=locale)
                lines = (out + err).decode("latin-1").splitlines()
                got = [l[:l.index(":", l.index("error")) + 2] for l in lines if "-3438" in l]
                self.assertEqual(got, want, (out + err).decode("latin-1"))
                self.assertEqual(rc, 1)
                self.assertFalse(os.path.exists(os.path.join(tmp, "bad.c")))
                self.assertNotIn(b"Sanitizer", err)


class StartTest(unittest.TestCase):
    """Locale settings that cannot be used stop both programs before they read
    their input, with the code and its text; usable ones let them run."""

    CASES = [
        # settings, expected first line on stderr (None: the run succeeds)
        ({"CLIENT_LOCALE": "xx_YY.sjis"}, "-23101 Unable to load locale categories."),
        ({"CLIENT_LOCALE": "ja_JP.nosuch"}, "-23101 Unable to load locale categories."),
        ({"CLIENT_LOCALE": "ja_JP.sjis", "DB_LOCALE": "zh_TW.big5"},
         "-23104 Error opening required code-set conversion object file."),
        ({"CLIENT_LOCALE": "de_DE.8859-1", "DB_LOCALE": "zh_CN.gb"},
         "-23104 Error opening required code-set conversion object file."),
        ({"CLIENT_LOCALE": "ko_KR.ksc", "DB_LOCALE": "ja_JP.ujis"},
         "-23104 Error opening required code-set conversion object file."),
        ({"CLIENT_LOCALE": "ja_JP.sjis", "DB_LOCALE": "ja_JP.ujis"}, None),
        ({"CLIENT_LOCALE": "zh_TW.big5", "DB_LOCALE": "en_US.utf8"}, None),
        ({"CLIENT_LOCALE": "de_DE.8859-1", "DB_LOCALE": "en_US.1252"}, None),
        ({"DBDATE": "MDX4/"},
         "-1212 Date conversion format must contain a month, day, and year component."),
        ({"DBDATE": "DMY3/"},
         "-1212 Date conversion format must contain a month, day, and year component."),
        ({"DBNLS": "1", "LC_CTYPE": "0abc"},
         "-23109 Under DBNLS without CLIENT_LOCALE, LC_CTYPE's value begins with \"0\"."),
        # Settings too long for their settings field are read whole.
        ({"DBDATE": "DMY4/C3"},
         "-1212 Date conversion format must contain a month, day, and year component."),
        ({"DBDATE": "DMY4/C1"}, None),
        ({"DBLANG": "x" * 138}, None),
        ({"DBDATE": "MDY4/"}, None),
        ({"DBDATE": "DMY2-"}, None),
        ({"DBDATE": "EY2MD"}, None),
        ({"DBDATE": "DMY4Q"}, None),
        ({"CLIENT_LOCALE": "ja_JP.sjis", "DBDATE": "Y4MD."}, None),
    ]

    def test_start_settings(self):
        for settings, want in self.CASES:
            for prog in ("dunlin", "mbquote"):
                with self.subTest(settings=settings, program=prog), \
                        tempfile.TemporaryDirectory() as tmp:
                    with open(os.path.join(tmp, "x.ec"), "wb") as f:
                        f.write(b"int main(void) { return 0; }\n")
                    shutil.copy(os.path.join(tmp, "x.ec"), os.path.join(tmp, "x.c"))
                    arg = "x.ec" if prog == "dunlin" else "x.c"
                    rc, out, err = run([os.path.join(BIN, prog), arg], tmp, **settings)
                    if want is None:
                        self.assertEqual((rc, err), (0, b""))
                    else:
                        self.assertEqual(err.decode("latin-1").splitlines()[:1], [want])
                        # dunlin exits with -1, mbquote with 1
                        self.assertEqual(rc, 255 if prog == "dunlin" else 1)
                        if prog == "mbquote":
                            self.assertFalse(os.path.exists(os.path.join(tmp, "x.c_")))


if __name__ == "__main__":
    unittest.main()

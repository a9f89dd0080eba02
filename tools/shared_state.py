#!/usr/bin/env python3
"""Checks two things the code must never have again.

  - A mutable object at namespace scope in core/, dataset/, drawing/, command_line/,
    entry/, results/ or plan/:
    the data set is one object that the application owns and hands to the windows,
    and a window's view state is its own member; nothing in those folders is shared
    through a variable that outlives the objects using it. Found are `extern`
    variables and variables defined outside any function or class that are neither
    `constexpr` nor `const` (a pointer is constant only when it is `* const`).
    Objects inside functions (a function's own static) are not namespace-scope.
  - A numbered control or window name (Edit3, TForm2, CheckBox4, ...) in any source,
    test, benchmark or tool file: every window and control is named by what it is.

Usage: shared_state.py [SOURCE_DIR]
"""

import pathlib
import re
import sys

STATE_FOLDERS = ("core", "dataset", "drawing", "command_line", "entry", "results", "plan")
NAMED_FOLDERS = ("core", "dataset", "platform", "drawing", "command_line", "entry", "results",
                 "plan", "app", "tests", "bench", "fuzz", "packaging", "tools")
NUMBERED = re.compile(r"\b(?:TForm|Form|Edit|CheckBox|ComboBox|Button|Label|SpeedButton|"
                      r"ScrollBar|Memo|Image|StringGrid|GroupBox|Panel)\d+\b")
SOURCE_SUFFIXES = (".h", ".cpp", ".inc", ".py", ".sh", ".cmake", ".txt", ".json", ".ui")

NOT_A_VARIABLE = re.compile(
    r"^(?:template\b|typedef\b|using\b|class\b|struct\b|union\b|enum\b|friend\b|"
    r"static_assert\b|namespace\b|extern\s+\"C\"|Q_[A-Z_]+\b|return\b)")


def code_only(text):
    """The text with comments, string and character literals and preprocessor lines
    blanked (newlines kept, so line numbers stay)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isdigit():  # a digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        line_start = c == "\n" or (line_start and c in " \t")
        i += 1
    return "".join(out)


def is_mutable_definition(statement):
    """Whether a namespace-scope statement (without its initializer) defines a
    variable that can change."""
    text = " ".join(statement.split())
    if not text or NOT_A_VARIABLE.match(text):
        return False
    declarator = re.split(r"(?<![=!<>])=(?!=)", text, maxsplit=1)[0]
    if "(" in declarator or "operator" in declarator:
        return False  # a function (declared or defined)
    words = re.findall(r"[A-Za-z_]\w*|\*", declarator)
    if len(words) < 2:
        return False
    if "constexpr" in words:
        return False
    if "*" in words:
        last_star = len(words) - 1 - words[::-1].index("*")
        return "const" not in words[last_star:]
    return "const" not in words


def namespace_scope_faults(path, text):
    """(line, statement) of every mutable namespace-scope definition or extern."""
    code = code_only(text)
    faults = []
    scopes = []  # "namespace" or "other"
    statement_start = 0
    i = 0
    pending_initializer = None

    def line_of(start):
        while start < len(code) and code[start].isspace():
            start += 1
        return code.count("\n", 0, start) + 1

    def at_namespace_scope():
        return all(scope == "namespace" for scope in scopes)

    while i < len(code):
        c = code[i]
        if c == "{":
            prefix = code[statement_start:i]
            if at_namespace_scope():
                flat = " ".join(prefix.split())
                if re.search(r"(?:^|\s)(?:inline\s+)?namespace(?:\s+[\w:]+)?$", flat) or \
                        re.search(r'extern\s+"C"$', flat):
                    scopes.append("namespace")
                    statement_start = i + 1
                    i += 1
                    continue
                declarator = re.split(r"(?<![=!<>])=(?!=)", flat, maxsplit=1)[0]
                if flat and not NOT_A_VARIABLE.match(flat) and "(" not in declarator:
                    pending_initializer = (line_of(statement_start), flat)
            scopes.append("other")
            i += 1
            continue
        if c == "}":
            if scopes:
                scopes.pop()
            if at_namespace_scope():
                statement_start = i + 1
            i += 1
            continue
        if c == ";" and at_namespace_scope():
            statement = code[statement_start:i]
            line = line_of(statement_start)
            if pending_initializer is not None:
                line, first = pending_initializer
                pending_initializer = None
                if is_mutable_definition(first):
                    faults.append((line, first))
            else:
                flat = " ".join(statement.split())
                if re.match(r"^extern\b(?!\s*\"C\")", flat) and "(" not in flat:
                    faults.append((line, flat))
                elif is_mutable_definition(flat.removeprefix("static ")):
                    faults.append((line, flat))
            statement_start = i + 1
        i += 1
    return faults


# The check checked first: (name, code, how many faults it must find).
SELF_CASES = [
    ("extern variable", "namespace m {\nextern int Count;\n}\n", 1),
    ("extern function", "namespace m {\nextern int Count();\n}\n", 0),
    ("plain and brace-initialised variables",
     "namespace m {\nint a = 0;\nstd::array<int, 3> b{};\nQString c;\n}\n", 3),
    ("in an anonymous namespace", "namespace m {\nnamespace {\nbool done = false;\n}\n}\n", 1),
    ("static", "static int calls = 0;\n", 1),
    ("pointer to const is mutable", "const char* name = nullptr;\n", 1),
    ("constants", "namespace m {\nconstexpr int k = 1;\nconst QString t = \"x\";\n"
     "inline constexpr double d = 0.5;\nconst char* const p = \"y\";\n"
     "constexpr Row rows[] = {{1, 2}};\n}\n", 0),
    ("functions, types and locals",
     "namespace m {\nint F(int x);\nstruct S { int member = 0; };\n"
     "enum class E { A, B };\nusing T = int;\nvoid G() { static int n = 0; int k = 0; }\n"
     "S::S() : member(1) {}\nint S::H() const { return member; }\n}\n", 0),
    ("literals hide nothing",
     "void F() { auto c = u'\\n'; auto s = \"a; int b = 0;\"; }\n// int commented = 0;\n", 0),
]


def self_check():
    failures = []
    for name, code, expected in SELF_CASES:
        found = namespace_scope_faults(pathlib.Path(name), code)
        if len(found) != expected:
            failures.append(f"the check itself: case '{name}' found {found}, expected {expected}")
    return failures


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = self_check()
    for folder in STATE_FOLDERS:
        for path in sorted((root / folder).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8")
            for line, statement in namespace_scope_faults(path, text):
                faults.append(f"{path.relative_to(root)}:{line}: a mutable object at "
                              f"namespace scope: {statement}")
    for folder in NAMED_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if not path.is_file() or path.suffix not in SOURCE_SUFFIXES:
                continue
            if path.name == "shared_state.py":
                continue  # this check names the patterns it looks for
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                for match in NUMBERED.finditer(line):
                    faults.append(f"{path.relative_to(root)}:{number}: a numbered name: "
                                  f"{match.group(0)}; name it by what it is")
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

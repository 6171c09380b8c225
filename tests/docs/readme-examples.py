"""Runs every example of the README and compares what it prints with what the README shows.

Each line of a shell block that begins with "$ " is a command; the lines after it, up to the
next command or the block's end, are what it prints, standard output and standard error as a
terminal shows them. A line "..." stands for any number of lines. The commands run in order, in
one copy of the examples' folder, with the built program first on the PATH, under an English
UTF-8 locale. The program finds the letter model of its build beside it, MODEL.

Usage: readme-examples.py README EXAMPLES_DIR PROGRAM_DIR MODEL WORK_DIR
"""

import os
import shutil
import subprocess
import sys

ELISION = "..."


def examples(readme):
    """(line number, command, expected lines) for each command of the README's shell blocks."""
    found = []
    in_block = taken = False
    command = None
    for number, line in enumerate(readme.splitlines(), start=1):
        if line.startswith("```"):
            in_block = not in_block
            taken = in_block and line.strip() == "```sh"
            command = None
        elif taken and line.startswith("$ "):
            command = (number, line[2:], [])
            found.append(command)
        elif taken and command:
            command[2].append(line)
    return found


def matches(expected, printed):
    """Whether the printed lines are the expected ones, each "..." standing for any lines."""
    if not expected:
        return not printed
    if expected[0] == ELISION:
        return any(matches(expected[1:], printed[i:]) for i in range(len(printed) + 1))
    return bool(printed) and printed[0] == expected[0] and matches(expected[1:], printed[1:])


def main():
    readme_path, examples_dir, program_dir, model, work = sys.argv[1:6]
    if not os.path.isfile(model):
        sys.exit(f"FAIL: no letter model at {model}: build it first")
    with open(readme_path, encoding="utf-8") as file:
        commands = examples(file.read())
    if not commands:
        sys.exit(f"FAIL: {readme_path} shows no command")

    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(examples_dir, work)
    environment = {
        "PATH": os.pathsep.join([os.path.abspath(program_dir), "/usr/bin", "/bin"]),
        "LC_ALL": "C.UTF-8",
        "HOME": work,
        "TMPDIR": work,
    }
    failures = 0
    for number, command, expected in commands:
        ran = subprocess.run(
            ["bash", "-c", command],
            cwd=work,
            env=environment,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            check=False,
        )
        printed = ran.stdout.decode("utf-8", errors="replace").splitlines()
        if not matches(expected, printed):
            failures += 1
            print(f"FAIL: README.md:{number}: $ {command}", file=sys.stderr)
            print(f"  shows ({len(expected)} lines):", file=sys.stderr)
            for line in expected:
                print(f"    {line}", file=sys.stderr)
            print(f"  prints ({len(printed)} lines, exit status {ran.returncode}):", file=sys.stderr)
            for line in printed:
                print(f"    {line}", file=sys.stderr)
    print(f"{len(commands) - failures} of {len(commands)} commands print what the README shows")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

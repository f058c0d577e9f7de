#!/usr/bin/env bash
# Refuses a fixed path under the temporary directory anywhere in tests/. CTest runs the cases
# many at once, so every case makes its files in a folder of its own: dvtest::CaseFolder
# (tests/support/case_folder.h) in C++, `mktemp -d -t NAME-XXXXXX` in a shell script. Only the
# helper itself may reach the temporary directory by name.
set -euo pipefail
cd "$(dirname "$0")/.."

helper='^tests/support/case_folder\.(h|cpp):'
# A literal /tmp (or another shared scratch place), $TMPDIR, GoogleTest's shared TempDir(), or the
# calls that name a temporary file or folder outside the helper.
forbidden='/tmp\b|/var/tmp\b|/dev/shm\b|\bTMPDIR\b|\bTempDir\(|temp_directory_path|\bP_tmpdir\b|\btmpnam|\btempnam|\bmkdtemp\b|\bmkstemp'

if hits=$(grep -rnE "$forbidden" tests/ | grep -vE "$helper"); then
    echo "Fixed paths under the temporary directory in tests/ (cases running at once would share them):" >&2
    echo "$hits" >&2
    echo "Make the files in a dvtest::CaseFolder (tests/support/case_folder.h) or a 'mktemp -d -t NAME-XXXXXX' folder." >&2
    exit 1
fi

#!/usr/bin/env bash
# The pre-commit hook that `make hooks` installs: refuses a commit whose C++
# files, as staged, are not in the format .clang-format describes, and shows
# the differences (scripts/controlla-formato.sh). `make formato` puts them
# right; `git commit --no-verify` passes by.
set -euo pipefail
radice=$(git rev-parse --show-toplevel)
clang_format=${CLANG_FORMAT:-clang-format-14}
mapfile -t file < <(git diff --cached --name-only --diff-filter=ACMR -- '*.cpp' '*.h')
[ ${#file[@]} -gt 0 ] || exit 0
if ! command -v "$clang_format" >/dev/null; then
    echo "Manca $clang_format per controllare il formato (make controlla-formato lo installa, o apt-get install clang-format-14)." >&2
    exit 1
fi
# What is staged, not what the working tree holds, with the staged style.
copia=$(mktemp -d)
trap 'rm -rf "$copia"' EXIT
git checkout-index --prefix="$copia/" -- "${file[@]}"
git show :.clang-format >"$copia/.clang-format"
cd "$copia"
"$radice/scripts/controlla-formato.sh" "$clang_format" "${file[@]}"

#!/usr/bin/env bash
# Compares each file with what clang-format makes of it and prints the
# differences; fails when there are any. `make formato` puts them right.
# Usage: scripts/controlla-formato.sh CLANG_FORMAT FILE...
set -euo pipefail
clang_format=$1
shift
diversi=0
for file in "$@"; do
    if ! "$clang_format" --style=file "$file" | diff -u --label "$file" --label "$file (formattato)" "$file" -; then
        diversi=1
    fi
done
if [ "$diversi" -ne 0 ]; then
    echo "Alcuni file non sono nel formato di .clang-format: make formato li sistema." >&2
    exit 1
fi

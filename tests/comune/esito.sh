# Sourced by the shell suites: a work folder of the suite's own, removed when
# it ends, and `male`, which reports a failed check and counts it; the suite
# ends with `esito`, which fails it if any check failed.
# Usage: . "$(dirname "$0")/esito.sh"  (the folder is named after the suite)
lavoro=$(mktemp -d "${TMPDIR:-/tmp}/ruotacifre-$(basename "$0" .sh).XXXXXX")
trap 'rm -rf "$lavoro"' EXIT
errori=0
male() {
    echo "FAIL: $*"
    errori=$((errori + 1))
}
esito() {
    [ "$errori" -eq 0 ] || exit 1
    echo "PASS: $*"
}

# Sourced by CI's step scripts: `passo TITLE COMMAND...` runs one step
# between two lines that say its title, the second with its time.
passo() {
    local titolo=$1 inizio=$SECONDS
    shift
    echo "=== $titolo"
    "$@"
    echo "=== $titolo: $((SECONDS - inizio)) s"
}

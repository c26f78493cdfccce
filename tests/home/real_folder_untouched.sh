#!/bin/sh
# real_folder_untouched.sh CTEST TESTS_DIR REGEX: runs the tests matching REGEX through CTest as a
# developer's test run would, in a stand-in for the developer's home whose data folder holds a saved
# game and whose lock is held (the developer is playing meanwhile). Passes when those tests pass and
# the folder is left exactly as it was: nothing written, nothing added, the lock never in the way.
set -u
ctest=$1 tests=$2 regex=$3
real=$(mktemp -d)
trap 'rm -rf "$real"' EXIT
data=$real/.local/share/Coralwick
mkdir -p "$data"
printf 'a saved game' >"$data/coralwick.prefs"
printf 'the last run' >"$data/coralwick.log"
: >"$data/coralwick.lock"
touch -d '2020-01-01 12:00' "$data"/* "$data"
snapshot() { (cd "$real" && find . -printf '%p %y %s %T@ %m\n' | sort); }
before=$(snapshot)

status=0
# flock holds the lock as a playing game does (on coralwick.lock, flock(2)) while the tests run.
flock -n "$data/coralwick.lock" \
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME HOME="$real" \
    "$ctest" --test-dir "$tests" -R "$regex" -j2 --output-on-failure || status=1
after=$(snapshot)
if [ "$before" != "$after" ]; then
    echo "the test run changed the real home:"
    printf '%s\n' "$before" >"$real.before"
    printf '%s\n' "$after" | diff "$real.before" - 
    rm -f "$real.before"
    status=1
fi
[ "$status" -eq 0 ] && echo "the tests passed and the real data folder is as it was"
exit "$status"

#!/usr/bin/env bash
# Runs the unit tests under valgrind memcheck once: no invalid read or write, no
# use of an undefined value, no leak (definite or indirect). Any such finding,
# or a failing test, fails the run.
#
#   tests/valgrind/run.sh        VALGRIND_BUILD_DIR=build-valgrind
set -euo pipefail
cd "$(dirname "$0")/../.."

buildDir=${VALGRIND_BUILD_DIR:-build-valgrind}
cmake -S . -B "$buildDir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$buildDir" -j4

logs=$(mktemp -d "${TMPDIR:-/tmp}/cells2dxf-valgrind.XXXXXX")
trap 'rm -rf "$logs"' EXIT

memcheck=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect
    --errors-for-leak-kinds=definite,indirect --track-origins=yes --error-exitcode=99
    --suppressions="$PWD/tests/valgrind/gtest.supp")

failed=0
echo "== unit tests under valgrind"
"${memcheck[@]}" --log-file="$logs/unit.%p.log" "$buildDir/cells2dxf_tests" --gtest_brief=1 || failed=1

# Every process valgrind watched leaves a log; a finding shows in its summary.
for log in "$logs"/*.log; do
    if grep -qE 'ERROR SUMMARY: [1-9]|definitely lost: [1-9]|indirectly lost: [1-9]' "$log"; then
        echo "== valgrind finding in $(basename "$log")"
        cat "$log"
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "valgrind: no finding"
exit "$failed"

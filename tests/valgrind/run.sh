#!/usr/bin/env bash
# Runs the unit tests and the end-to-end tests under valgrind memcheck once: no
# invalid read or write, no use of an undefined value, no leak (definite or
# indirect). Any such finding, or a failing test, fails the run.
#
# In the end-to-end tests the program runs inside tmux; the harness starts it
# behind the words of CELLS2DXF_E2E_WRAPPER, here valgrind with a log per process.
#
#   tests/valgrind/run.sh        VALGRIND_BUILD_DIR=build-valgrind
set -euo pipefail
cd "$(dirname "$0")/../.."

buildDir=${VALGRIND_BUILD_DIR:-build-valgrind}
cmake -S . -B "$buildDir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$buildDir" -j4

logs=$(mktemp -d "${TMPDIR:-/tmp}/cells2dxf-valgrind.XXXXXX")
trap 'rm -rf "$logs"' EXIT

memcheck="valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect"
memcheck+=" --errors-for-leak-kinds=definite,indirect --track-origins=yes --error-exitcode=99"
memcheck+=" --suppressions=$PWD/tests/valgrind/gtest.supp"

# valgrind carries out x87 arithmetic in double precision only, so the tests that
# pin down extended-precision digits cannot pass under it; it makes system calls
# of its own in the process, which the tests that count them would see; and its
# shadow of every byte doubles what a 256 MiB input holds. They run apart: their
# results are not taken, their memory use is checked like the others'.
runApart='UnstoredExtended/*:ReadNumberProperty.*:FormatNumber.ValueThatIsNotFiniteIsOverflow:SystemCalls.*'
runApart+=':ExtendedRangeEnds/*:SignificantDigits.ValuesAtTheLimitsOfExtended'
runApart+=':FormatNumberProperty.HalfwayValuesGoToTheEvenDigitAndTheirNeighboursToTheNearer'
runApart+=':HostileInput.AnInputBeyond256MiBIsRefused'

failed=0
echo "== unit tests under valgrind"
$memcheck --log-file="$logs/unit.%p.log" "$buildDir/cells2dxf_tests" --gtest_brief=1 \
    --gtest_filter="-$runApart" || failed=1
$memcheck --log-file="$logs/unit-extended.%p.log" "$buildDir/cells2dxf_tests" --gtest_brief=1 \
    --gtest_filter="$runApart" >/dev/null || true

echo "== end-to-end tests, the program under valgrind"
CELLS2DXF_E2E_WRAPPER="$memcheck --log-file=$logs/program.%p.log" "$buildDir/cells2dxf_e2e" --gtest_brief=1 ||
    failed=1
programRuns=$(find "$logs" -name 'program.*.log' | wc -l)
echo "the program ran $programRuns times under valgrind"
if [ "$programRuns" -eq 0 ]; then
    echo "the end-to-end harness did not start the program behind CELLS2DXF_E2E_WRAPPER" >&2
    failed=1
fi

# Every process valgrind watched leaves a log; a finding shows in its summary.
# A process ended by a signal never unwinds, and one caught freeing a block
# holds its pointer in a register only: what it held then is no leak, but its
# memory errors still count.
finding='ERROR SUMMARY: [1-9]|definitely lost: [1-9]|indirectly lost: [1-9]'
memoryError='Invalid (read|write|free)|uninitialised|Mismatched free|overlap|unaddressable'
for log in "$logs"/*.log; do
    pattern=$finding
    if grep -q 'Process terminating with default action of signal' "$log"; then pattern=$memoryError; fi
    if grep -qE "$pattern" "$log"; then
        echo "== valgrind finding in $(basename "$log")"
        cat "$log"
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "valgrind: no finding"
exit "$failed"

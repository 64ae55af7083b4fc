#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each one for a while, all side by side.
# The seed corpus is copied to a scratch folder, so the run writes nothing into
# the tree. A finding (crash, broken property, leak, timeout) fails the run and
# its input is printed in hexadecimal; add it to tests/fuzz/corpus/<target>/
# once fixed.
#
#   tests/fuzz/run.sh [target...]      FUZZ_SECONDS=60  FUZZ_BUILD_DIR=build-fuzz
#   (scratch files in /dev/shm, or in TMPDIR when that is set)
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD

seconds=${FUZZ_SECONDS:-60}
buildDir=${FUZZ_BUILD_DIR:-build-fuzz}
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all"

cmake -S . -B "$buildDir" -G Ninja -DCELLS2DXF_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$sanitize" >/dev/null
cmake --build "$buildDir" -j4

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for file in tests/fuzz/*.cpp; do targets+=("$(basename "$file" .cpp)"); done
fi

# Files the targets write go to memory where it can be had: a conversion makes
# one write call per item, and a disk makes those several times slower.
scratchRoot=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then scratchRoot=/dev/shm; fi
scratch=$(mktemp -d "$scratchRoot/cells2dxf-fuzz.XXXXXX")
keepScratch=0
trap '[ "$keepScratch" = 1 ] || rm -rf "$scratch"' EXIT

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

runTarget() {
    local name=$1 dir=$scratch/$1
    mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/work"
    if [ -d "tests/fuzz/corpus/$name" ]; then cp -R "tests/fuzz/corpus/$name/." "$dir/corpus/"; fi
    local start end status=0
    start=$(date +%s.%N)
    # The working folder is the target's own: files a target makes land there.
    (cd "$dir/work" && exec "$source/$buildDir/$name" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus") \
        >"$dir/log" 2>&1 || status=$?
    end=$(date +%s.%N)
    echo "$status $start $end" >"$dir/result"
}

for name in "${targets[@]}"; do
    [ -x "$buildDir/$name" ] || { echo "no fuzz target $name" >&2; exit 2; }
    runTarget "$name" &
done
wait

failed=0
passedTargets=0
failedTargets=0
printf '%-24s %9s %12s  %s\n' target seconds runs result
for name in "${targets[@]}"; do
    dir=$scratch/$name
    read -r status start end <"$dir/result"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    artifacts=("$dir"/artifacts/*)
    [ -e "${artifacts[0]}" ] || artifacts=()
    if [ "$status" = 0 ] && [ ${#artifacts[@]} -eq 0 ]; then
        result="no finding"
        passedTargets=$((passedTargets + 1))
    else
        result="FINDING (exit status $status)"
        failed=1
        failedTargets=$((failedTargets + 1))
    fi
    printf '%-24s %9.1f %12s  %s\n' "$name" "$(awk "BEGIN { print $end - $start }")" "${runs:-?}" "$result"
done
echo "fuzz: $passedTargets passed, $failedTargets failed"

if [ "$failed" = 1 ]; then
    keepScratch=1
    for name in "${targets[@]}"; do
        dir=$scratch/$name
        read -r status _ _ <"$dir/result"
        artifacts=("$dir"/artifacts/*)
        [ -e "${artifacts[0]}" ] || artifacts=()
        [ "$status" = 0 ] && [ ${#artifacts[@]} -eq 0 ] && continue
        echo
        echo "== $name: end of its log ($dir/log)"
        tail -n 40 "$dir/log"
        for artifact in "${artifacts[@]}"; do
            echo "== $name: input $(basename "$artifact") ($(stat -c %s "$artifact") bytes), in hexadecimal:"
            od -An -tx1 -v "$artifact"
        done
    done
    echo
    echo "fuzz findings; everything is kept in $scratch" >&2
    exit 1
fi

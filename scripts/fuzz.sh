#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in the test command's clang build and runs each on a copy of
# its seed corpus for a bounded number of inputs, several side by side. A crash, leak, sanitizer
# report or time-out fails the run; the input that caused it is kept and its path printed.
# Settings (environment):
#   CORVANE_FUZZ_BUILD   build folder (build-fuzz; the test command passes its own)
#   CORVANE_FUZZ_JOBS    targets run at once, and build jobs (all cores)
#   CORVANE_FUZZ_RUNS    inputs per target (20000)
#   CORVANE_FUZZ_BUDGET  seconds of fuzzing for all targets together (150); a target gets its share
#                        of it, at most 30 s, and stops at whichever limit comes first
#   CORVANE_FUZZ_ONLY    names of the targets to run (all)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CORVANE_FUZZ_BUILD:-build-fuzz}
jobs=${CORVANE_FUZZ_JOBS:-$(nproc)}
runs=${CORVANE_FUZZ_RUNS:-20000}
budget=${CORVANE_FUZZ_BUDGET:-150}

source scripts/configure-check.sh
configure_check "$build"

# Only the targets asked for are built when some are named.
if [ -n "${CORVANE_FUZZ_ONLY:-}" ]; then
  read -r -a targets <<<"$CORVANE_FUZZ_ONLY"
  cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"
else
  cmake --build "$build" -j "$jobs" --target fuzz_targets
  targets=()
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
seconds=$((budget * jobs / ${#targets[@]}))
((seconds > 30)) && seconds=30
((seconds < 5)) && seconds=5

root=$(pwd)
runs_dir="$root/$build/fuzz-runs"
rm -rf "$runs_dir"
mkdir -p "$runs_dir"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The tokens a target's input is made of, so the fuzzer need not guess names.
dictionary() {
  case $1 in
  language_file) echo "$root/fuzz/dict/language.dict" ;;
  adapter_replies) echo "$root/fuzz/dict/adapter.dict" ;;
  drellup_command_line | grid_drop) ;;
  *) echo "$root/fuzz/dict/xml.dict" ;;
  esac
}

# One target: a fresh copy of the seeds (libFuzzer adds the inputs it finds), findings in findings/.
run_target() {
  local name=$1 work="$runs_dir/$1" dict
  mkdir -p "$work/corpus" "$work/findings"
  cp "fuzz/corpus/$name/"* "$work/corpus/"
  dict=$(dictionary "$name")
  local status=0
  timeout $((seconds + 120)) "$root/$build/bin/fuzz_$name" -runs="$runs" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 ${dict:+-dict="$dict"} -artifact_prefix="$work/findings/" \
    "$work/corpus" >"$work/log" 2>&1 || status=$?
  echo "$status" >"$work/status"
}

echo "Fuzzing ${#targets[@]} targets, $jobs at a time, each for $runs inputs or $seconds s"
for name in "${targets[@]}"; do
  run_target "$name" &
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
done
wait

failed=0
for name in "${targets[@]}"; do
  work="$runs_dir/$name"
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  status=$(cat "$work/status")
  findings=$(find "$work/findings" -type f | sort)
  if [ "$status" = 0 ] && [ -z "$findings" ]; then
    printf '%-24s %8s inputs  ok\n' "$name" "${inputs:-?}"
  else
    failed=1
    printf '%-24s %8s inputs  FAILED (exit %s), log %s\n' "$name" "${inputs:-?}" "$status" "$work/log"
    for f in $findings; do echo "    input kept: $f"; done
    grep -m 3 -E "ERROR: |runtime error|deadly signal|timeout" "$work/log" | sed 's/^/    /' || true
  fi
done
exit $failed

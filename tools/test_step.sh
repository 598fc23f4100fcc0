#!/bin/sh
# The steps of `make test` record their outcome in $QEL_STEP_DIR (set by
# `make test`; unset when a step runs on its own, which then only prints):
#   <step>.failed   the step failed; holds the names of its failed tests
#   <step>.skipped  the step did not run; holds the reason
#   <step>.seconds  how long it took
#   checks.skipped  checks that tests inside a step left out, one a line
#                   (tests/octave/e2e_skip.m writes them)
#
#   test_step.sh skip STEP REASON...      reports STEP as skipped
#   test_step.sh ctest STEP DIR ARGS...   runs ctest ARGS in DIR; on failure
#                                         records the failed tests' names
#   test_step.sh summary DIR STEPS...     one line for the steps that passed,
#                                         one per skipped and per failed step,
#                                         then the verdict; fails if a step
#                                         failed, or was skipped with CI=true
set -e
cmd=${1:?usage: test_step.sh skip|ctest|summary ...}
shift

case $cmd in
skip)
  step=$1; shift
  echo "$step: skipped ($*)"
  if [ -n "$QEL_STEP_DIR" ]; then echo "$*" > "$QEL_STEP_DIR/$step.skipped"; fi
  ;;

ctest)
  step=$1; dir=$2; shift 2
  cd "$dir"
  log=Testing/Temporary/LastTestsFailed.log
  rm -f "$log"
  st=0
  ctest --no-tests=error "$@" || st=$?
  if [ "$st" != 0 ] && [ -n "$QEL_STEP_DIR" ]; then
    # Lines are "<number>:<name>".
    if [ -f "$log" ]; then sed 's/^[0-9]*://' "$log"; fi > "$QEL_STEP_DIR/$step.failed"
  fi
  exit "$st"
  ;;

summary)
  dir=$1; shift
  passed=""
  failed=0
  skipped=0
  lines=""
  nl='
'
  for step; do
    secs=""
    [ -f "$dir/$step.seconds" ] && secs=" ($(cat "$dir/$step.seconds") s)"
    if [ -f "$dir/$step.failed" ]; then
      failed=$((failed + 1))
      names=$(grep . "$dir/$step.failed" | head -n 20 | tr '\n' ' ' | sed 's/ $//')
      n=$(grep -c . "$dir/$step.failed" || true)
      [ "$n" -gt 20 ] && names="$names and $((n - 20)) more"
      lines="$lines${nl}make test: FAILED $step$secs${names:+: $names}"
    elif [ -f "$dir/$step.skipped" ]; then
      skipped=$((skipped + 1))
      if [ "$CI" = true ]; then
        failed=$((failed + 1))
        lines="$lines${nl}make test: FAILED $step: skipped ($(cat "$dir/$step.skipped")), and CI=true needs every step"
      else
        lines="$lines${nl}make test: skipped $step ($(cat "$dir/$step.skipped"))"
      fi
    else
      passed="$passed${passed:+, }$step$secs"
    fi
  done
  [ -z "$passed" ] || echo "make test: passed $passed"
  # Skipped lines first, failures last: the end of the log names them.
  if [ -s "$dir/checks.skipped" ]; then
    sed 's/^/make test: skipped check: /' "$dir/checks.skipped"
  fi
  printf '%s\n' "$lines" | grep '^make test: skipped ' || true
  printf '%s\n' "$lines" | grep '^make test: FAILED ' || true
  total=$#
  checks=""
  if [ -s "$dir/checks.skipped" ]; then
    checks=" ($(grep -c . "$dir/checks.skipped") checks skipped, named above)"
  fi
  if [ "$failed" = 0 ] && [ "$skipped" = 0 ]; then
    echo "make test: all $total steps passed$checks"
  elif [ "$failed" = 0 ]; then
    echo "make test: $((total - skipped)) of $total steps passed, $skipped skipped$checks"
  else
    echo "make test: FAILED ($failed of $total steps)"
    exit 1
  fi
  ;;

*)
  echo "test_step.sh: unknown command $cmd" >&2
  exit 2
  ;;
esac

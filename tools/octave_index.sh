#!/bin/sh
# Writes the INDEX of the Octave package to stdout, from the package's
# function files (one function per file, named after it, or only the help
# text of the compiled module; Contents.m left out): the decoding functions in one category,
# build_* in another.  A file whose code does not start by defining the
# function it is named after is an error.
set -e
[ $# -gt 0 ] || { echo "usage: octave_index.sh file.m..." >&2; exit 2; }
decode=""
build=""
for f in "$@"; do
  name=$(basename "$f" .m)
  # Contents.m is the folder's help listing, not a function.
  [ "$name" = Contents ] && continue
  # The first line that is not a comment or blank must define the function.
  first=$(grep -v -e '^[[:space:]]*%' -e '^[[:space:]]*$' "$f" | head -n 1)
  if [ -n "$first" ] && ! printf '%s\n' "$first" | grep -Eq "^[[:space:]]*function([[:space:]].*[=[:space:]])?[[:space:]]*$name[[:space:]]*(\(|$)"; then
    echo "octave_index: $f does not start by defining function $name" >&2
    exit 1
  fi
  case $name in
    build_*) build="$build $name" ;;
    *) decode="$decode $name" ;;
  esac
done
echo "qel_core >> FIFF decoding"
if [ -n "$decode" ]; then
  echo "FIFF files"
  for n in $decode; do echo " $n"; done
fi
if [ -n "$build" ]; then
  echo "Building the module"
  for n in $build; do echo " $n"; done
fi

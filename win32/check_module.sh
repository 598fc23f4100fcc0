#!/bin/sh
# Checks the interface of qel_core.mexw32 from its PE tables: the one export
# mexFunction, the mx operations of win32/libmx.def from libmx.dll, the three
# of win32/libmex.def from libmex.dll, and otherwise only KERNEL32.dll and
# the C runtime (no libgcc, libstdc++ or libwinpthread DLL).
set -e
module=${1:?usage: check_module.sh qel_core.mexw32}
here=$(dirname "$0")
objdump=${W32_OBJDUMP:-i686-w64-mingw32-objdump}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
$objdump -p "$module" > "$tmp/p"

# "DLL Name: X" opens each import block; its entries are "hint-rva hint name".
awk '/^\tDLL Name: /{dll=$3; print dll > "'"$tmp"'/dlls"; next}
     /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ && dll!="" {print $3 > "'"$tmp"'/imp." dll}
     /^$/ {dll=""}' "$tmp/p"
awk '/^\[Ordinal\/Name Pointer\] Table/{on=1; next} on && /^\t\[ *[0-9]+\] /{print $3; next} on{exit}' \
    "$tmp/p" > "$tmp/exports"

fail=0
check() {  # what, expected file, actual file
  if ! diff -u "$2" "$3" > "$tmp/diff"; then
    echo "check_module: $1 differ (expected -, actual +):"; cat "$tmp/diff"; fail=1
  fi
}
def_names() { sed -n '/^EXPORTS/,$p' "$1" | sed -e 's/;.*//' -e '/EXPORTS/d' | tr -d ' \t' | grep . | sort; }

echo mexFunction > "$tmp/want.exports"
check "exports" "$tmp/want.exports" "$tmp/exports"
def_names "$here/libmx.def" > "$tmp/want.mx"
sort "$tmp/imp.libmx.dll" 2>/dev/null > "$tmp/got.mx" || true
check "imports from libmx.dll" "$tmp/want.mx" "$tmp/got.mx"
def_names "$here/libmex.def" > "$tmp/want.mex"
sort "$tmp/imp.libmex.dll" 2>/dev/null > "$tmp/got.mex" || true
check "imports from libmex.dll" "$tmp/want.mex" "$tmp/got.mex"

# The DLLs: exactly these four, the C runtime being msvcrt.dll or the
# universal CRT's api-ms-win-crt-* sets.
sed -e 's/^msvcrt\.dll$/<crt>/' -e 's/^api-ms-win-crt-.*\.dll$/<crt>/' "$tmp/dlls" | sort -u > "$tmp/got.dlls"
printf '%s\n' '<crt>' KERNEL32.dll libmex.dll libmx.dll | sort > "$tmp/want.dlls"
check "imported DLLs" "$tmp/want.dlls" "$tmp/got.dlls"

if [ $fail = 0 ]; then
  echo "check_module: $(basename "$module") exports mexFunction only; imports $(tr '\n' ' ' < "$tmp/dlls")- as declared"
fi
exit $fail

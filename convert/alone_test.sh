#!/usr/bin/env bash
# The converter stands alone: no drive layer, no backend, no picture strip
# in the binary, so it reads and writes through formats/ and its own files
# only. Usage: alone_test.sh PATH-TO-spritewerk-convert
set -euo pipefail
found=$(nm -C --defined-only "$1" | grep -E ' (dos[A-Z]|backend[A-Z]|slotOrigin|loadPictureFile|loadSequenceFile|mapDrive)' || true)
if [ -n "$found" ]; then
  echo "the converter holds code of the drives, a backend or the strip:"
  echo "$found" | head -20
  exit 1
fi
echo "no drive, backend or strip code in the converter"

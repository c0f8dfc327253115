#!/bin/sh
# Installs the browser tests' npm package (puppeteer-core, at the version
# package-lock.json locks) into DEST/node_modules, unless it is there
# already at that lock. It drives Debian's chromium: no browser is downloaded.
#   install_puppeteer.sh SOURCE_DIR DEST
set -eu
source_dir="$1"
dest="$2"
mkdir -p "$dest"
if cmp -s "$source_dir/package-lock.json" "$dest/package-lock.json" && [ -f "$dest/node_modules/puppeteer-core/package.json" ]; then
  exit 0
fi
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$dest/"
cd "$dest"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

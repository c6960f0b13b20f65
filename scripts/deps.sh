#!/usr/bin/env bash
# Installs the Debian packages the kit needs to build and test, when missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build bison libicu-dev libsqlite3-dev sqlite3
      libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev python3 clang-format
      libncurses-dev tmux libpq-dev postgresql)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

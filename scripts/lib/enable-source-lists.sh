#!/usr/bin/env bash
# apt-get source needs deb-src entries; a fresh Debian image has only binary ones.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# grep -q would close the pipe early and pipefail would count that as a failure.
if [[ $(apt-cache showsrc zlib 2>/dev/null) == *$'\nVersion:'* ]]; then
    say "Debian source lists: enabled"
    exit 0
fi
say "enabling Debian's source lists"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
as_root tee /etc/apt/sources.list.d/chatvault-sources.sources >/dev/null <<LIST
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
as_root apt-get update -q >&2

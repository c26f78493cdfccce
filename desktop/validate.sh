#!/bin/sh
# validate.sh DESKTOP_FILE METAINFO_FILE: runs desktop-file-validate and appstreamcli on the files.
# Exit status 0 when both pass, 1 when one fails, 77 (skipped) when a validator is not installed.
set -u
desktop_file=$1
metainfo_file=$2
for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (Debian packages desktop-file-utils and appstream)"
        exit 77
    fi
done
status=0
desktop-file-validate "$desktop_file" || status=1
# --no-net: screenshots and web addresses are not fetched, so the test runs offline.
appstreamcli validate --no-net "$metainfo_file" || status=1
exit $status

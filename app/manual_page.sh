#!/bin/sh
# Writes the manual page from the built program's --help with help2man, its
# headings in Russian as the help is:
#   manual_page.sh HELP2MAN PROGRAM INCLUDE OUTPUT WORK
# help2man needs the Russian locale for its headings; where the system has
# none, one is made with localedef in the folder WORK. The page's date is
# SOURCE_DATE_EPOCH's when that is set, as in a package build.
set -eu
help2man=$1 program=$2 include=$3 output=$4 work=$5
locale=ru_RU.UTF-8

if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\{0,1\}8'; then
    mkdir -p "$work"
    # localedef ends with 1 on warnings about a locale it did make.
    localedef -i ru_RU -f UTF-8 "$work/$locale" 2>"$work/localedef.err" || true
    if [ ! -f "$work/$locale/LC_CTYPE" ]; then
        echo "The manual page needs the Russian locale, and localedef could not make it" \
            "(the package locales has its sources):" >&2
        cat "$work/localedef.err" >&2
        exit 1
    fi
    LOCPATH=$work
    export LOCPATH
fi

"$help2man" --locale="$locale" --no-info --include="$include" --output="$output.raw" "$program"

# help2man fills each paragraph, which runs the help's examples, each on a
# line of its own there, into the text before them: an example under an
# option gets a break before it, and an indented block of the help (the
# examples with their answers) keeps its lines. A negative number in an
# answer is not an option to set in bold.
awk '
    /^\./ {
        if (block) print ".fi"
        block = 0; option = 0
        print
        if ($0 == ".IP") { print ".nf"; block = 1 }
        if ($0 == ".TP") option = 1
        next
    }
    {
        while (match($0, /\\fB\\-[0-9][0-9,.]*\\fR/)) {
            number = substr($0, RSTART + 3, RLENGTH - 6)
            $0 = substr($0, 1, RSTART - 1) number substr($0, RSTART + RLENGTH)
        }
        if (option && /^(quorbel|printf) /) print ".br"
        print
    }
    END { if (block) print ".fi" }
' "$output.raw" >"$output"
rm -f "$output.raw"

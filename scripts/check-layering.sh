#!/usr/bin/env bash
# Fails when a source file under src/ includes across the layers the wrong way.
#   platform <- service <- ui <- app <- features (every other folder under src/)
# - A layer includes only itself and the layers below it.
# - web is a module loaded at run time: it may include app and the layers below; nothing
#   includes it. net, the network module, is loaded at run time too: it includes platform only,
#   nothing includes it.
# - A feature includes the layers, its own headers, and of another feature only the one public
#   header with the screens others may create: <feature>/<Name>Screens.h.
# - Files at the top of src/ (the program and the features' registration) include the layers
#   and the features' public headers. The benchmark probe (src/PathProbe.cpp) is the exception:
#   like a test, it drives the screens' own functions to time what the owner waits for.
# Usage: scripts/check-layering.sh [source root]   (default: the checkout this script is in)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

rank() {
    case "$1" in
    platform) echo 0 ;;
    net | service) echo 1 ;;
    ui) echo 2 ;;
    app) echo 3 ;;
    web) echo 4 ;;
    *) echo 5 ;;
    esac
}

is_layer() {
    case "$1" in
    platform | net | service | ui | app | web) return 0 ;;
    *) return 1 ;;
    esac
}

# Every folder directly under src/ that holds code; only includes naming one of them are checked.
folders=" "
for dir in src/*/; do
    name=$(basename "$dir")
    [ "$name" = resources ] || folders+="$name "
done

# Why an include of target (folder/file) from a file in folder from is wrong; nothing when allowed.
verdict() {
    local from=$1 target=$2
    local to=${target%%/*} header=${target#*/}
    [ "$from" = "$to" ] && return
    if [ "$to" = web ] || [ "$to" = net ]; then
        echo "the $to module is loaded at run time; nothing includes it"
        return
    fi
    if is_layer "$to"; then
        if [ "$from" != "" ] && [ "$(rank "$to")" -ge "$(rank "$from")" ]; then
            echo "layer $from may not include the higher layer $to"
        fi
        return
    fi
    if [ "$from" != "" ] && is_layer "$from"; then
        echo "layer $from may not include the feature $to"
        return
    fi
    if ! [[ "$header" =~ ^[A-Z][A-Za-z]*Screens\.h$ ]]; then
        echo "only $to's public header ($to/<Name>Screens.h) may be included from outside $to"
    fi
}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h')
else
    mapfile -t files < <(find src -name '*.cpp' -o -name '*.h' | sort)
fi

failures=0
for file in "${files[@]}"; do
    relative=${file#src/}
    [ "$relative" = PathProbe.cpp ] && continue
    from=""
    [[ "$relative" == */* ]] && from=${relative%%/*}
    while IFS=: read -r line target; do
        to=${target%%/*}
        [[ "$target" == */* && "$folders" == *" $to "* ]] || continue
        reason=$(verdict "$from" "$target")
        if [ -n "$reason" ]; then
            echo "$file:$line: includes $target: $reason" >&2
            failures=$((failures + 1))
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "$file" |
        sed -E 's/^([0-9]+):[^"<]*["<]([^">]+)[">].*/\1:\2/')
done

if [ "$failures" -gt 0 ]; then
    echo "layering: $failures include(s) cross the layers the wrong way" >&2
    exit 1
fi
echo "layering: ${#files[@]} files, every include goes down the layers or through a public header"

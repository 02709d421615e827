#!/usr/bin/env bash
# Fails when a file in an engine folder includes a folder above its own. The engine's folders are a
# stack, read bottom up; the platform layer sits right above core and includes nothing else.
set -euo pipefail
cd "$(dirname "$0")/../engine"
layers=(core platform content audio scene nodes device)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

status=0
for folder in */; do
  folder=${folder%/}
  if [[ -z ${rank[$folder]+set} ]]; then
    echo "engine/$folder: a folder missing from the layers of $0"; status=1; continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*} rest=${hit#*:}
    line=${rest%%:*}
    path=$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<< "${rest#*:}")
    # "../x/y.h" and "./y.h" name a file from the including one's folder; "engine/x/y.h" from the root.
    case $path in
      ../* | ./*) path=$(realpath -m --relative-to=. "$(dirname "$file")/$path") ;;
      engine/*) path=${path#engine/} ;;
    esac
    target=${path%%/*}
    if [[ $path == */* && -n ${rank[$target]+set} ]] && ((rank[$target] > rank[$folder])); then
      echo "engine/$file:$line: $folder includes $path, from a folder above it"; status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$folder" || true)
done
exit $status

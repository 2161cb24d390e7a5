#!/usr/bin/env bash
# Checks that no two units include each other, over the whole tree: a unit is a header with its
# source (the files of one folder that share a name before the extension), and unit A includes
# unit B when one of A's files includes one of B's. A cycle of any length is reported, each once,
# with the includes that make it; the exit code is 1 if there is one.
# Usage: scripts/check-includes.sh [root]   (the repository's root by default)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# Every file of the tree's code, and its quoted includes: "file<TAB>included name".
files=$(find src tests bench tools -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) \
  -not -path '*/build*' | sort)
# shellcheck disable=SC2086
grep -H -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' $files |
  sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"$/\t\1/' |
  awk -F '\t' -v files="$files" '
    function dirname(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "." }
    function unit(path) { sub(/\.[^.\/]*$/, "", path); return path }
    # Resolves a quoted include as the compiler does: beside the file, then on the include path
    # (src/ for the program, tests/ for the support shared by the tests, the end-to-end folder for its
    # harness, the root).
    function resolve(from, name,   d, candidate, i, n, parts, out) {
      d = dirname(from)
      split(d "/" name "|src/" name "|tests/" name "|tests/e2e/" name "|" name, parts, "|")
      for (i = 1; i <= 5; ++i) {
        candidate = normal(parts[i])
        if (candidate in exists) return candidate
      }
      return ""
    }
    # a/b/../c -> a/c, ./a -> a
    function normal(path,   n, i, parts, out, k, stack) {
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; ++i) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == ".." && k > 0) { --k; continue }
        stack[++k] = parts[i]
      }
      out = stack[1]
      for (i = 2; i <= k; ++i) out = out "/" stack[i]
      return out
    }
    BEGIN { n = split(files, list, "\n"); for (i = 1; i <= n; ++i) exists[list[i]] = 1 }
    {
      target = resolve($1, $2)
      if (target == "") next
      a = unit($1); b = unit(target)
      if (a == b) next
      if (!((a, b) in edge)) { edge[a, b] = $1 " includes " target; out[a] = out[a] SUBSEP b }
      units[a] = 1; units[b] = 1
    }
    # Depth first; a unit met again while still on the path closes a cycle.
    function visit(u,   m, next_units, i, v, k, text) {
      state[u] = 1
      path[++depth] = u
      m = split(substr(out[u], 2), next_units, SUBSEP)
      for (i = 1; i <= m; ++i) {
        v = next_units[i]
        if (state[v] == 1) {
          text = ""
          for (k = depth; k >= 1 && path[k] != v; --k) {}
          for (; k < depth; ++k) text = text "\n  " edge[path[k], path[k + 1]]
          text = text "\n  " edge[u, v]
          print "include cycle:" text
          ++cycles
        } else if (!state[v]) {
          visit(v)
        }
      }
      --depth
      state[u] = 2
    }
    END {
      for (u in units) if (!state[u]) visit(u)
      if (cycles) { print cycles " include cycle(s)"; exit 1 }
      print "no two units include each other"
    }'

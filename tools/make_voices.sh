#!/usr/bin/env bash
# Makes the program's 197 voice files assets/wave/00000.wav .. 00196.wav from
# the reading list assets/wave_readings.tsv (number, meaning, kana reading).
#
# Speech comes from Open JTalk with the nitech-jp-atr503-m001 voice. That voice
# lives in Debian's contrib section, which this machine need not list: the script
# fetches that one package through a temporary sources list in a scratch folder
# (the machine's own sources and package lists stay as they are) and unpacks it
# there with dpkg -x. Readings of "-" are piece sounds, synthesised with sox.
#
# Every file ends up in one format: plain PCM RIFF, 16-bit signed, mono,
# 22050 Hz, leading and trailing silence trimmed, peak at -3 dBFS, under two
# seconds. The generated files are committed; run this only to remake them.
#   usage: tools/make_voices.sh [OUTPUT_DIR]   (default assets/wave)
set -euo pipefail
cd "$(dirname "$0")/.."

readings=assets/wave_readings.tsv
out=${1:-assets/wave}
rate=22050
max_seconds=2.0

need=(open-jtalk open-jtalk-mecab-naist-jdic sox)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The Debian mirror this machine already uses (one-line or deb822 sources).
debian_mirror() {
  local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  local uri
  uri=$( (cat "${files[@]}" 2>/dev/null || true) |
    sed -n -e 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p' \
           -e 's/^[[:space:]]*URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' |
    grep -E '/debian/?$' | head -n 1)
  echo "${uri:-http://deb.debian.org/debian}"
}

fetch_voice() {
  local mirror suite apt_opts
  mirror=$(debian_mirror)
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  mkdir -p "$scratch/lists/partial" "$scratch/cache/archives/partial" "$scratch/deb"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite contrib" \
    >"$scratch/contrib.list"
  apt_opts=(-o "Dir::Etc::SourceList=$scratch/contrib.list" -o Dir::Etc::SourceParts=/dev/null
            -o "Dir::State::Lists=$scratch/lists" -o "Dir::Cache=$scratch/cache"
            -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq >&2
  (cd "$scratch/deb" && apt-get "${apt_opts[@]}" download hts-voice-nitech-jp-atr503-m001) >&2
  dpkg -x "$scratch"/deb/hts-voice-nitech-jp-atr503-m001_*.deb "$scratch/voice"
  find "$scratch/voice" -name '*.htsvoice' | head -n 1
}

voice=$(fetch_voice)
[ -f "$voice" ] || { echo "make_voices: the voice package could not be fetched" >&2; exit 1; }
dictionary=/var/lib/mecab/dic/open-jtalk/naist-jdic

# The common format, with a 20 ms lead-in and a 50 ms tail so that joined
# words keep a short gap.
to_common_format() {
  sox -R "$1" --comment "" -r "$rate" -c 1 -b 16 -e signed-integer -t wav "$2" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse norm -3 pad 0.02 0.05
}

speak() {
  printf '%s\n' "$1" | open_jtalk -x "$dictionary" -m "$voice" -r 1.05 -ow "$scratch/speech.wav"
  to_common_format "$scratch/speech.wav" "$2"
}

# Piece sounds: a wooden knock (a short plucked tone over a burst of noise).
# 0 is the piece set down on the board, 1 a lighter click.
click() {
  local body
  case "$1" in
    0) body=(synth 0.09 pluck 220 synth 0.09 brownnoise mix lowpass 2500 fade q 0.001 0.09 0.08) ;;
    *) body=(synth 0.05 pluck 660 synth 0.05 pinknoise mix highpass 600 fade q 0.001 0.05 0.045) ;;
  esac
  sox -R -n -r "$rate" -c 1 -b 16 -e signed-integer "$scratch/click.wav" "${body[@]}"
  to_common_format "$scratch/click.wav" "$2"
}

mkdir -p "$out"
count=0
while IFS=$'\t' read -r number meaning reading; do
  case "$number" in ''|'#'*) continue ;; esac
  file=$(printf '%s/%05d.wav' "$out" "$number")
  if [ "$reading" = "-" ]; then
    click "$number" "$file"
  else
    speak "$reading" "$file"
  fi
  seconds=$(soxi -D "$file")
  if ! awk -v s="$seconds" -v m="$max_seconds" 'BEGIN { exit !(s < m) }'; then
    echo "make_voices: $file ($meaning) lasts $seconds s, not under $max_seconds s" >&2
    exit 1
  fi
  count=$((count + 1))
done <"$readings"

echo "make_voices: wrote $count files to $out"

# The key values of an end-plate listing against the case's own files,
# independent of its golden print list: every "NAME = VALUE" of the listing
# whose NAME is a key of the kernel results (arb3) or of the kernel input
# (arb1) shows that key's value to the decimals it is shown with (an
# absolute value |Vzd| or the value of a sum "d + dd = 22.0" is no key);
# every fatal code of the error block stands as "Fehler CODE:", every other
# entry as its line; the heading names position 1.05 and a rolled section
# by its name. A designed joint (ten result keys or more) must show at
# least ten of them. Prints the number of values checked; exit 1 on a
# difference.
#   awk -v case_name=NAME -f listing_key_values.awk ARB1 ARB3|/dev/null LISTING_UTF8
{ file = FILENAME == ARGV[1] ? 1 : FILENAME == ARGV[2] ? 2 : 3 }
file <= 2 && /^BeginError/ { in_error = 1; next }
file <= 2 && /^EndError/ { in_error = 0; next }
file == 2 && in_error && NF >= 2 { codes[++ncodes] = $1; severity[ncodes] = $2; line = $0; sub(/ +$/, "", line); texts[ncodes] = line; next }
file <= 2 && /=/ {
  key = $0; sub(/ *=.*/, "", key); gsub(/ /, "", key)
  value = $0; sub(/^[^=]*= */, "", value); sub(/ +$/, "", value)
  if (value ~ /^-?[0-9]*\.?[0-9]+$/) { if (file == 2) results++; known[key] = value }
  if (file == 1 && key == "Pr.Name") profile = value
  next
}
file == 3 {
  text = $0
  listing = listing "\n" text
  while (match(text, /[A-Za-z][A-Za-z0-9_]* *= *-?[0-9]*\.[0-9]+/)) {
    pair = substr(text, RSTART, RLENGTH); before = substr(text, 1, RSTART - 1); text = substr(text, RSTART + RLENGTH)
    # |Vzd| is the absolute value of a key, "d + dd = 22.0" the value of a sum
    sub(/ +$/, "", before)
    if (before ~ /[|+*\/-]$/ || (before ~ /=$/ && before !~ /[<>]=$/)) continue
    name = pair; sub(/ *=.*/, "", name)
    shown = pair; sub(/^[^=]*= */, "", shown)
    if (!(name in known)) continue
    decimals = length(shown) - index(shown, ".")
    tolerance = 0.5 * 10 ^ -decimals + 1e-9
    difference = shown - known[name]; if (difference < 0) difference = -difference
    if (difference > tolerance) { printf "FEHLER: %s: %s = %s, die Datei gibt %s\n", case_name, name, shown, known[name] > "/dev/stderr"; bad = 1 }
    checked++
  }
}
END {
  for (i = 1; i <= ncodes; i++) {
    wanted = severity[i] != 0 ? "Fehler " codes[i] ":" : texts[i]
    if (index(listing, wanted) == 0) { printf "FEHLER: %s: \"%s\" fehlt\n", case_name, wanted > "/dev/stderr"; bad = 1 }
  }
  if (listing !~ /\nPOS\.: 1\.05 /) { printf "FEHLER: %s: der Kopf nennt nicht die Position 1.05\n", case_name > "/dev/stderr"; bad = 1 }
  if (known["Profil"] == 1 && results >= 10 && listing !~ ("\n Profil +" profile " *\n")) {
    printf "FEHLER: %s: das Profil %s fehlt\n", case_name, profile > "/dev/stderr"; bad = 1
  }
  if (results >= 10 && checked < 10) { printf "FEHLER: %s: nur %d Werte geprüft\n", case_name, checked > "/dev/stderr"; bad = 1 }
  print checked + 0
  exit bad
}

# The key values of an end-plate listing against the case's own files,
# independent of its golden print list: every "NAME = VALUE" of the listing
# whose NAME is a key of the kernel results (arb3) or of the kernel input
# (arb1) shows that key's value to the decimals it is shown with (an
# absolute value |Vzd| or the value of a sum "d + dd = 22.0" is no key);
# every fatal code of the error block stands as "Fehler CODE:", every other
# entry as its line; the heading names position 1.05 and a rolled section
# by its name. A designed joint (ten result keys or more) must show at
# least ten of them. Every check line "A = a SIGN B = b" says what its
# numbers say: "<=" and ">=" hold within the 0.001 of the check and the
# rounding of the shown decimals, a turned "<" or ">" holds strictly, and
# the turned sign alone has the note ">>> Nachweis nicht erfüllt! <<<" on
# the next line. Prints the number of values checked; exit 1 on a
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
file == 3 && noted_sign != "" {
  has_note = index($0, "Nachweis nicht erf") > 0
  if (has_note != (noted_sign == "<" || noted_sign == ">")) {
    printf "FEHLER: %s: Zeichen %s und Hinweis passen nicht: %s\n", case_name, noted_sign, noted_line > "/dev/stderr"; bad = 1
  }
  noted_sign = ""
}
file == 3 && match($0, /= *-?[0-9]*\.[0-9]+ +(<=|>=|<|>) +[|A-Za-z][A-Za-z0-9_|]* *= *-?[0-9]*\.[0-9]+/) {
  part = substr($0, RSTART + 1, RLENGTH - 1)
  # the words: a, the sign, the second name, "=", b (a first blank word skipped)
  n = split(part, w, / +/); i = w[1] == "" ? 2 : 1
  a = w[i] + 0; sign = w[i + 1]; b = w[n] + 0
  slack = 0.001 + 1e-3  # the check's tolerance and the rounding of three decimals
  ok = sign == "<=" ? a <= b + slack : sign == ">=" ? a >= b - slack : sign == "<" ? a < b : a > b
  if (!ok) { printf "FEHLER: %s: das Zeichen widerspricht den Zahlen: %s\n", case_name, $0 > "/dev/stderr"; bad = 1 }
  noted_sign = sign; noted_line = $0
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

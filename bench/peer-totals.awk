# The peer of the totals builder: what a sysop would script with awk.
# Counts the entry lines of the DIR files given and sums their sizes,
# kilobytes truncated per directory, and prints "files kilobytes".
#   awk -f bench/peer-totals.awk CONF000/DIR*
{
  sub(/\r$/, "")
  if (length($0) >= 34 && substr($0, 26, 1) == "-" && substr($0, 29, 1) == "-" &&
      substr($0, 21, 1) ~ /[0-9]/ && substr($0, 24, 1) ~ /[0-9]/) {
    files++
    bytes[FILENAME] += substr($0, 13, 9) + 0
  } else if (length($0) >= 34 && substr($0, 24, 6) == "DELETE") {
    files++
    bytes[FILENAME] += substr($0, 13, 9) + 0
  }
}
END {
  for (f in bytes) kilobytes += int(bytes[f] / 1024)
  print files + 0, kilobytes + 0
}

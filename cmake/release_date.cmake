# The release date: the one place the credits, the man pages and the
# Debian changelog take it from, as SW_RELEASE_DATE (YYYY-MM-DD, the man
# pages), SW_RELEASE_MONTH_DE and _EN ("Dezember 2026", "December 2026", the
# credits) and
# SW_RELEASE_DATE_RFC ("Wed, 23 Dec 2026", the changelog).
set(SW_RELEASE_DATE 2026-12-23)
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${SW_RELEASE_DATE}")
if(NOT matched)
  message(FATAL_ERROR "SW_RELEASE_DATE must be YYYY-MM-DD, not '${SW_RELEASE_DATE}'")
endif()
set(dayText "${CMAKE_MATCH_3}")
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
math(EXPR monthIndex "${month} - 1")
set(german Januar Februar März April Mai Juni Juli August September Oktober November Dezember)
set(english Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(englishNames January February March April May June July August September October November December)
list(GET german ${monthIndex} monthDe)
list(GET englishNames ${monthIndex} monthEnName)
list(GET english ${monthIndex} monthEn)
set(SW_RELEASE_MONTH_DE "${monthDe} ${year}")
set(SW_RELEASE_MONTH_EN "${monthEnName} ${year}")

# Zeller's congruence: 0 is Saturday.
if(month LESS 3)
  math(EXPR m "${month} + 12")
  math(EXPR y "${year} - 1")
else()
  set(m ${month})
  set(y ${year})
endif()
math(EXPR weekday "(${day} + 13 * (${m} + 1) / 5 + ${y} % 100 + ${y} % 100 / 4 + ${y} / 400 + 5 * (${y} / 100)) % 7")
set(days Sat Sun Mon Tue Wed Thu Fri)
list(GET days ${weekday} dayName)
set(SW_RELEASE_DATE_RFC "${dayName}, ${dayText} ${monthEn} ${year}")

# The two files every Debian package has in /usr/share/doc/<package>/, made
# from the checkout's own: the changelog from NEWS.md, in the Debian changelog
# format that a native package's changelog.gz must have, and the copyright
# file from LICENSE, in the machine-readable format. Each is rewritten only
# when its text changes, and cmake runs again when its source does.

# Writes TEXT to OUTPUT unless OUTPUT already holds it.
function(enrolvex_write_if_changed output text)
  file(WRITE ${output}.new "${text}")
  configure_file(${output}.new ${output} COPYONLY)
  file(REMOVE ${output}.new)
endfunction()

# "Tue, 22 Dec 2026 18:30:00 +0000" for "2026-12-22" and "18:30" (the
# weekday by Sakamoto's method).
function(enrolvex_rfc5322_date iso_date time result)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${iso_date}")
  if(NOT matched)
    message(FATAL_ERROR "NEWS.md: \"${iso_date}\" is not a date of the form 2026-12-22")
  endif()
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR day "1${CMAKE_MATCH_3} - 100")
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(day_names Sun Mon Tue Wed Thu Fri Sat)
  math(EXPR index "${month} - 1")
  list(GET month_offsets ${index} offset)
  list(GET month_names ${index} month_name)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET day_names ${weekday} day_name)
  set(${result} "${day_name}, ${CMAKE_MATCH_3} ${month_name} ${year} ${time}:00 +0000" PARENT_SCOPE)
endfunction()

# NEWS.md holds "## <version> (<date> <time> UTC)" headings, each followed by "- "
# items whose further lines are indented by two blanks, or plain lines. The
# changelog is plain text: the backticks around code are left out.
# The newest entry must be the version being built; a time tells apart two
# versions of one day, as each entry must be newer than the one below it.
function(enrolvex_debian_changelog news output package version maintainer)
  file(STRINGS ${news} lines)
  set(changelog "")
  set(entry_open FALSE)
  set(trailer "")
  set(newest "")
  foreach(line IN LISTS lines)
    string(REPLACE "`" "" line "${line}")
    if(line MATCHES "^## ([^ ]+) \\(([^ ]+) ([0-2][0-9]:[0-5][0-9]) UTC\\)$")
      if(entry_open)
        string(APPEND changelog "\n\n${trailer}\n\n")
      endif()
      set(entry_version ${CMAKE_MATCH_1})
      enrolvex_rfc5322_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} date)
      if(newest STREQUAL "")
        set(newest ${entry_version})
      endif()
      string(APPEND changelog "${package} (${entry_version}) unstable; urgency=medium\n")
      set(trailer " -- ${maintainer}  ${date}")
      set(entry_open TRUE)
    elseif(line MATCHES "^## ")
      message(FATAL_ERROR "NEWS.md: \"${line}\" is not of the form \"## 1.1.0 (2026-12-22 18:30 UTC)\"")
    elseif(NOT entry_open)
      continue()
    elseif(line MATCHES "^- (.*)$")
      string(APPEND changelog "\n  * ${CMAKE_MATCH_1}")
    elseif(line STREQUAL "")
      string(APPEND changelog "\n")
    else()
      string(APPEND changelog "\n  ${line}")
    endif()
  endforeach()
  if(NOT newest STREQUAL version)
    message(FATAL_ERROR "NEWS.md: the newest entry is \"${newest}\", but this is version ${version}")
  endif()
  string(APPEND changelog "\n\n${trailer}\n")
  # Blank lines between items and entries come out doubled; one is enough.
  string(REGEX REPLACE "\n\n\n+" "\n\n" changelog "${changelog}")
  enrolvex_write_if_changed(${output} "${changelog}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
endfunction()

# LICENSE: a title line, the copyright line, then the licence's text.
function(enrolvex_debian_copyright license output upstream_name)
  file(READ ${license} text)
  if(NOT text MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE: expected the MIT licence with one copyright line")
  endif()
  set(holder ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" body)
  string(REPLACE "\n\n" "\n.\n" body "${body}")
  string(REPLACE "\n" "\n " body "${body}")
  enrolvex_write_if_changed(${output} "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${upstream_name}

Files: *
Copyright: ${holder}
License: Expat
 ${body}
")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
endfunction()

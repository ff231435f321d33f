# Makes the help page the program opens (readme.htm) from the tools' manuals in docs/user, so the
# manuals are its one source. Run by the build: cmake -DCMARK=... -DTEMPLATE=... -DOUTPUT=...
# -DMANUALS=a.md|b.md -P WriteHelp.cmake. Each manual's headings move one level down under the
# page's own title, after a list of the manuals linked to them; a link to another manual leads to
# its section; pictures are looked up in images/ beside the page.
set(body "")
# A list of the manuals at the top, each linked to its section by the manual's file name.
set(contents "<nav><ul>\n")
string(REPLACE "|" ";" MANUALS "${MANUALS}")
foreach(manual IN LISTS MANUALS)
  get_filename_component(name "${manual}" NAME_WE)
  file(STRINGS "${manual}" title LIMIT_COUNT 1 ENCODING UTF-8)
  string(REGEX REPLACE "^# " "" title "${title}")
  string(APPEND contents "<li><a href=\"#${name}\">${title}</a></li>\n")
  execute_process(COMMAND "${CMARK}" "${manual}" OUTPUT_VARIABLE html
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmark could not convert ${manual}")
  endif()
  foreach(level 5 4 3 2 1)
    math(EXPR lower "${level} + 1")
    string(REPLACE "<h${level}>" "<h${lower}>" html "${html}")
    string(REPLACE "</h${level}>" "</h${lower}>" html "${html}")
  endforeach()
  string(REPLACE "src=\"../images/" "src=\"images/" html "${html}")
  # A link to another manual leads to its section of the page.
  string(REGEX REPLACE "href=\"([a-z]+)\\.md\"" "href=\"#\\1\"" html "${html}")
  string(APPEND body "<a id=\"${name}\"></a>\n${html}")
endforeach()
string(APPEND contents "</ul></nav>\n")
set(QUORVANE_HELP_BODY "${contents}${body}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)

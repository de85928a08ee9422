# Writes the default table "AAA 100" ... "AAA 10" to OUT unless a table is already there.
if(NOT EXISTS "${OUT}")
  set(text "")
  foreach(score 100 90 80 70 60 50 40 30 20 10)
    string(APPEND text "AAA ${score}\n")
  endforeach()
  file(WRITE "${OUT}" "${text}")
endif()

# Imports into new databases and checks the exit status: 0 for a file whose every signal is taken, 3 (and the count
# in the output) for one whose signals of the other byte order are left out; the database is written either way.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${DB_IMPORT} ${DATA}/dbc/others/motohawk.dbc ${WORK}/motohawk.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/motohawk.mdb)
  message(FATAL_ERROR "import of motohawk.dbc: exit ${rc}: ${err}")
endif()
# 59 Motorola and 4 Intel signals: a file of mixed orders gives an Intel database, without the 59.
execute_process(COMMAND ${DB_IMPORT} "${DATA}/dbc/opendbc/BMW E-series CAN dev.dbc" ${WORK}/bmw.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT EXISTS ${WORK}/bmw.mdb)
  message(FATAL_ERROR "import of BMW E-series CAN dev.dbc: exit ${rc}: ${err}")
endif()
if(NOT err MATCHES "db-import: 59 signals were not imported: 59 with the byte order the database does not take, 0 ")
  message(FATAL_ERROR "no count of the signals left out: ${err}")
endif()
# A frame at a functional identifier is written like any other; a standard identifier above 0x7FF and a second
# frame of an identifier are left out and named with their identifier, name and cause (exit 3).
file(WRITE ${WORK}/frames.dbc "BO_ 257 Brake: 8 A
 SG_ P : 0|8@1+ (1,0) [0|255] \"\" B
BO_ 2048 Battery: 8 A
 SG_ C : 0|8@1+ (1,0) [0|255] \"\" B
BO_ 257 Again: 8 A
 SG_ Q : 0|8@1+ (1,0) [0|255] \"\" B
")
execute_process(COMMAND ${DB_IMPORT} ${WORK}/frames.dbc ${WORK}/frames.mdb RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT EXISTS ${WORK}/frames.mdb)
  message(FATAL_ERROR "import of frames.dbc: exit ${rc}: ${err}")
endif()
if(NOT err MATCHES "These frames are not imported: 2048 Battery \\(a standard identifier above 0x7FF\\), 257 Again \\(an earlier frame has its identifier\\)\n"
   OR NOT err MATCHES "db-import: 2 frames were not imported")
  message(FATAL_ERROR "the frames left out are not named: ${err}")
endif()
# Every entry left out is printed, one a line, however many there are: twelve frames of standard identifiers above
# 0x7FF, each with its own name (the message shown before it, the one a message box shows, names the first ten).
set(many "BO_ 1 Kept: 8 A\n SG_ K : 0|8@1+ (1,0) [0|255] \"\" B\n")
set(expected "db-import: 12 frames, signals and value descriptions were left out or kept once:\n")
foreach(i RANGE 0 11)
  math(EXPR id "2048 + ${i} * 3")
  string(APPEND many "BO_ ${id} Wide${i}: 8 A\n SG_ W${i} : 0|8@1+ (1,0) [0|255] \"\" B\n")
  string(APPEND expected "db-import:   ${id} Wide${i} (a standard identifier above 0x7FF)\n")
endforeach()
file(WRITE ${WORK}/many.dbc "${many}")
execute_process(COMMAND ${DB_IMPORT} ${WORK}/many.dbc ${WORK}/many.mdb RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT EXISTS ${WORK}/many.mdb)
  message(FATAL_ERROR "import of many.dbc: exit ${rc}: ${err}")
endif()
string(FIND "${err}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the entries left out are not printed whole, one a line: ${err}")
endif()

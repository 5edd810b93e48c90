# Small crafted sources through the program: value descriptions beyond 32 bits, merge and conversion sources
# without a table or a column, and frame identifiers stored as texts. Each case checks the exit status, what the
# output tells and what the new database holds.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(sql db query out)
  execute_process(COMMAND ${SQLITE3} ${db} "${query}" OUTPUT_VARIABLE rows RESULT_VARIABLE rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 ${db} '${query}': ${rc}")
  endif()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# Values of 32 bits and more are kept as written; those the database cannot hold exactly are named and left out.
file(WRITE ${WORK}/wide.dbc "VERSION \"\"
BU_: X
BO_ 950 ODO: 8 X
 SG_ DI_odometer : 0|32@1+ (1,0) [0|4294967295] \"km\" X
 SG_ Torque : 32|13@1- (1,0) [-4096|4095] \"Nm\" X
VAL_ 950 DI_odometer 4294967295 \"SNA\" 2147483648 \"Half\" 0 \"Zero\" 4294967296 \"Past\" 18446744073709551615 \"Huge\" ;
VAL_ 950 Torque -4096 \"SNA\" 1 \"One\" ;
")
execute_process(COMMAND ${DB_IMPORT} ${WORK}/wide.dbc ${WORK}/wide.mdb RESULT_VARIABLE rc ERROR_VARIABLE err)
# A value description left out makes the exit status 3, as every entry left out does.
if(NOT rc EQUAL 3 OR NOT EXISTS ${WORK}/wide.mdb)
  message(FATAL_ERROR "import of wide.dbc: exit ${rc}: ${err}")
endif()
if(NOT err MATCHES "are not imported: ODO.DI_odometer 18446744073709551615\n")
  message(FATAL_ERROR "the value left out is not named: ${err}")
endif()
sql(${WORK}/wide.mdb "SELECT group_concat(printf('%.1f=%s', Value, Interpretation), ' ') FROM (SELECT Value, Interpretation FROM Interpretations ORDER BY Value)" values)
if(NOT values STREQUAL "-4096.0=SNA 0.0=Zero 1.0=One 2147483648.0=Half 4294967295.0=SNA 4294967296.0=Past")
  message(FATAL_ERROR "wide.mdb holds the values ${values}")
endif()

# Merge sources without a table or a column the merge reads: the program's own message, not the database's.
foreach(pair "nodatatypes;DROP TABLE DataTypes" "nomsgname;ALTER TABLE CommandId DROP COLUMN MsgName"
             "novalue;ALTER TABLE Interpretations DROP COLUMN Value")
  list(GET pair 0 name)
  list(GET pair 1 change)
  file(COPY_FILE ${WORK}/wide.mdb ${WORK}/${name}.mdb)
  sql(${WORK}/${name}.mdb "${change}" ignored)
  execute_process(COMMAND ${DB_IMPORT} --merge ${WORK}/merged-${name}.mdb ${WORK}/${name}.mdb
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "is not in Tavorlin format" OR err MATCHES "no such")
    message(FATAL_ERROR "merge of ${name}.mdb: exit ${rc}: ${err}")
  endif()
endforeach()

# A frame whose identifier is a text is left out and named; the other frame is merged.
file(COPY_FILE ${WORK}/wide.mdb ${WORK}/textid.mdb)
sql(${WORK}/textid.mdb "INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, DiagFlag, RTR_bit, RepetationRate, Comment, PrmMapID, DataCount) VALUES ('abc', 1, 'EngineData', 'ED', 0, 0, 0, 0, '', 0, 8)" ignored)
execute_process(COMMAND ${DB_IMPORT} --merge ${WORK}/merged-textid.mdb ${WORK}/textid.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
# A frame left out makes the exit status 3.
if(NOT rc EQUAL 3 OR NOT err MATCHES "Frame Id \"abc\" \"EngineData\" of protocol [^\n]*: its identifier is not a number")
  message(FATAL_ERROR "merge of textid.mdb: exit ${rc}: ${err}")
endif()
sql(${WORK}/merged-textid.mdb "SELECT group_concat(MsgId || ':' || MsgName) FROM CommandId" frames)
sql(${WORK}/wide.mdb "SELECT group_concat(MsgId || ':' || MsgName) FROM CommandId" imported)
if(NOT frames STREQUAL imported OR NOT frames MATCHES "^950:")
  message(FATAL_ERROR "merged-textid.mdb holds ${frames}")
endif()

# A frame whose identifier is stored beyond 32 bits (2^32 + 950) is left out and named with it: it is not taken for
# frame 950 beside the real one.
file(COPY_FILE ${WORK}/wide.mdb ${WORK}/wideid.mdb)
sql(${WORK}/wideid.mdb "INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, DiagFlag, RTR_bit, RepetationRate, Comment, PrmMapID, DataCount) VALUES (4294968246, 1, 'Wrapped', 'WR', 0, 0, 0, 0, '', 0, 8)" ignored)
execute_process(COMMAND ${DB_IMPORT} --merge ${WORK}/merged-wideid.mdb ${WORK}/wideid.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT err MATCHES "Frame Id \"4294968246\" \"Wrapped\" of protocol [^\n]*: its stored MsgId 4294968246 is no whole number of its field")
  message(FATAL_ERROR "merge of wideid.mdb: exit ${rc}: ${err}")
endif()
sql(${WORK}/merged-wideid.mdb "SELECT group_concat(MsgId || ':' || MsgName) FROM CommandId" frames)
if(NOT frames STREQUAL imported)
  message(FATAL_ERROR "merged-wideid.mdb holds ${frames}")
endif()

# Conversion sources: one without a column the conversion reads, one with a text identifier and one with an
# identifier beyond 32 bits (2^32 + 256, which was frame 256 a second time).
file(READ ${SCHEMA} schema)
file(WRITE ${WORK}/old.sql "${schema}
INSERT INTO DataTypes VALUES (10, 'Intel');
INSERT INTO CommandId (MsgId, ChannelNo, ECANFLAG, MsgName, PrmMapId, DataCount, EmbeddedIdFlag)
  VALUES (256, 2, 0, 'Two', 1, 8, 0), ('abc', 2, 0, 'EngineData', 1, 8, 0), (4294967552, 2, 0, 'Wrapped', 1, 8, 0);
INSERT INTO ParameterMapDetails VALUES (1, 0, 0, 7);
INSERT INTO Parameters (ParamId, ParameterName, LengthInBits, DataTypeId) VALUES (7, 'Speed', 16, 2);
")
execute_process(COMMAND ${SQLITE3} ${WORK}/old.mdb INPUT_FILE ${WORK}/old.sql RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not make the older database: ${rc}")
endif()
file(COPY_FILE ${WORK}/old.mdb ${WORK}/old-nocol.mdb)
sql(${WORK}/old-nocol.mdb "ALTER TABLE EmbeddedId DROP COLUMN ECANFLAG" ignored)
execute_process(COMMAND ${DB_IMPORT} --convert ${WORK}/old-nocol.mdb 2=${WORK}/nocol-two.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "is not in Tavorlin format" OR err MATCHES "no such" OR EXISTS ${WORK}/nocol-two.mdb)
  message(FATAL_ERROR "conversion of old-nocol.mdb: exit ${rc}: ${err}")
endif()
# The frames left out are named, and make the exit status 3.
execute_process(COMMAND ${DB_IMPORT} --convert ${WORK}/old.mdb 2=${WORK}/two.mdb RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT err MATCHES "their identifier is not a number: \"EngineData\" \\(\"abc\"\\)"
   OR NOT err MATCHES "is no whole number of its field: \"Wrapped\" \\(MsgId 4294967552\\)")
  message(FATAL_ERROR "conversion of old.mdb: exit ${rc}: ${err}")
endif()
sql(${WORK}/two.mdb "SELECT group_concat(MsgId || ':' || MsgName) FROM CommandId" frames)
if(NOT frames STREQUAL "256:Two")
  message(FATAL_ERROR "two.mdb holds ${frames}")
endif()

# The dump of a database names where each multiplexed frame carries its page; a frame with two places is shown as
# not placed, with why, and makes the exit status 3; so does a place past its frame's data bytes.
file(WRITE ${WORK}/places.dbc "VERSION \"\"
BU_: X
BO_ 256 Eng: 8 X
 SG_ Sel M : 8|8@1+ (1,0) [0|0] \"\" X
 SG_ P1 m1 : 16|8@1+ (1,0) [0|0] \"\" X
 SG_ P2 m2 : 24|8@1+ (1,0) [0|0] \"\" X
BO_ 512 Brk: 4 X
 SG_ Sel2 M : 12|4@1+ (1,0) [0|0] \"\" X
 SG_ Q3 m3 : 16|8@1+ (1,0) [0|0] \"\" X
")
execute_process(COMMAND ${DB_IMPORT} ${WORK}/places.dbc ${WORK}/places.mdb RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "import of places.dbc: exit ${rc}: ${err}")
endif()
set(placed_eng "        {
            \"byte_order\": \"intel\",
            \"frame_id\": 256,
            \"length\": 8,
            \"placed\": true,
            \"protocol\": 1,
            \"start_bit\": 8
        }")
set(placed_brk "        {
            \"byte_order\": \"intel\",
            \"frame_id\": 512,
            \"length\": 4,
            \"placed\": true,
            \"protocol\": 1,
            \"start_bit\": 12
        }")
set(unplaced_brk "        {
            \"frame_id\": 512,
            \"placed\": false,
            \"protocol\": 1
        }")
execute_process(COMMAND ${DB_IMPORT} --dump ${WORK}/places.mdb RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "{
    \"multiplexors\": [
${placed_eng},
${placed_brk}
    ],
    \"not_placed\": [
    ],
    \"rows_not_read\": [
    ]
}
")
  message(FATAL_ERROR "dump of places.mdb: exit ${rc}: ${out}${err}")
endif()
file(COPY_FILE ${WORK}/places.mdb ${WORK}/places-twice.mdb)
sql(${WORK}/places-twice.mdb "INSERT INTO Multiplexor VALUES (512, 1, 20, 4, 0)" ignored)
execute_process(COMMAND ${DB_IMPORT} --dump ${WORK}/places-twice.mdb RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT out STREQUAL "{
    \"multiplexors\": [
${placed_eng},
${unplaced_brk}
    ],
    \"not_placed\": [
        \"Multiplexor MsgId 512 ProtocolId 1 (two rows for one frame)\"
    ],
    \"rows_not_read\": [
    ]
}
")
  message(FATAL_ERROR "dump of places-twice.mdb: exit ${rc}: ${out}${err}")
endif()
file(COPY_FILE ${WORK}/places.mdb ${WORK}/places-past.mdb)
sql(${WORK}/places-past.mdb "UPDATE Multiplexor SET StartBit = 30 WHERE MsgId = 512" ignored)
execute_process(COMMAND ${DB_IMPORT} --dump ${WORK}/places-past.mdb RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT out STREQUAL "{
    \"multiplexors\": [
${placed_eng},
${unplaced_brk}
    ],
    \"not_placed\": [
        \"Multiplexor MsgId 512 ProtocolId 1 (its place 30|4 lies past the frame's 4 data bytes)\"
    ],
    \"rows_not_read\": [
    ]
}
")
  message(FATAL_ERROR "dump of places-past.mdb: exit ${rc}: ${out}${err}")
endif()
# A merge of a frame with two places takes the frame without a place that any data holds, and names it.
execute_process(COMMAND ${DB_IMPORT} --merge ${WORK}/merged-twice.mdb ${WORK}/places-twice.mdb RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT err MATCHES "are shown as not placed: where the frame carries its page cannot be told: Multiplexor MsgId 512 ProtocolId 1 \\(two rows for one frame\\)")
  message(FATAL_ERROR "merge of places-twice.mdb: exit ${rc}: ${err}")
endif()
sql(${WORK}/merged-twice.mdb "SELECT group_concat(MsgId || ':' || ProtocolId || ':' || StartBit || ':' || LengthInBits || ':' || ByteOrder, ' ') FROM Multiplexor" places)
if(NOT places STREQUAL "256:1:8:8:0 512:1:0:255:0")
  message(FATAL_ERROR "merged-twice.mdb holds the places ${places}")
endif()

# Templates whose tables refuse one frame's rows: a frame row refused in an import, a place row refused in a merge.
# Each run fails (exit 1) and names the frame; the import counts the frame row and its signal's two rows and keeps
# every other frame whole, the merge leaves its target as it was and nothing beside it.
function(refusing_templates folder sql)
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  file(GLOB templates "$ENV{TAVORLIN_TEMPLATE_FOLDER}/*.mdb")
  foreach(t ${templates})
    get_filename_component(name ${t} NAME)
    file(COPY_FILE ${t} ${folder}/${name})
    file(CHMOD ${folder}/${name} PERMISSIONS OWNER_READ OWNER_WRITE)
    sql(${folder}/${name} "${sql}" ignored)
  endforeach()
endfunction()
refusing_templates(${WORK}/no-door "CREATE TRIGGER refuse BEFORE INSERT ON CommandId WHEN NEW.MsgId = 512 BEGIN SELECT RAISE(ABORT, 'refused'); END")
file(WRITE ${WORK}/three.dbc "VERSION \"\"
BU_: X
BO_ 257 Brake: 8 X
 SG_ Pedal : 3|9@1+ (0.5,2) [2|257.5] \"%\" X
BO_ 512 Door: 4 X
 SG_ Lock : 8|8@1+ (2,1) [1|511] \"\" X
BO_ 768 Seat: 2 X
 SG_ Heat : 1|6@1+ (4,0) [0|252] \"C\" X
")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TAVORLIN_TEMPLATE_FOLDER=${WORK}/no-door
                        ${DB_IMPORT} ${WORK}/three.dbc ${WORK}/three.mdb RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err STREQUAL "db-import: 3 rows could not be written to the database \"${WORK}/three.mdb\". The database refused rows of these frames: 0x200 Door_200.
db-import: the database ${WORK}/three.mdb could not be generated
")
  message(FATAL_ERROR "import of three.dbc into refusing templates: exit ${rc}: ${err}")
endif()
sql(${WORK}/three.mdb "SELECT group_concat(MsgId || ':' || MsgName || ':' || PrmMapID || ':' || DataCount, ' ') FROM CommandId" frames)
sql(${WORK}/three.mdb "SELECT group_concat(PrmMapId || ':' || StartByte || ':' || StartBit || ':' || ParameterName || ':' || LengthInBits, ' ') FROM ParameterMapDetails JOIN Parameters USING (ParamId)" signals)
if(NOT frames STREQUAL "257:Brake_101:1:8 768:Seat_300:3:2" OR NOT signals STREQUAL "1:0:3:Pedal_101_01:9 3:0:1:Heat_300_01:6")
  message(FATAL_ERROR "three.mdb holds the frames ${frames} and the signals ${signals}")
endif()
refusing_templates(${WORK}/no-place "CREATE TRIGGER refuse BEFORE INSERT ON Multiplexor WHEN NEW.MsgId = 512 BEGIN SELECT RAISE(ABORT, 'refused'); END")
file(MAKE_DIRECTORY ${WORK}/merge-refused)
file(WRITE ${WORK}/merge-refused/merged.mdb "the user's own bytes")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TAVORLIN_TEMPLATE_FOLDER=${WORK}/no-place
                        ${DB_IMPORT} --merge ${WORK}/merge-refused/merged.mdb ${WORK}/places.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/merge-refused/merged.mdb kept)
file(GLOB beside LIST_DIRECTORIES true ${WORK}/merge-refused/* ${WORK}/merge-refused/.*)
if(NOT rc EQUAL 1 OR NOT err STREQUAL "db-import: 1 rows could not be written to the database \"${WORK}/merge-refused/merged.mdb\". The database refused rows of these frames: 0x200 Brk_200.
" OR NOT kept STREQUAL "the user's own bytes" OR NOT beside STREQUAL "${WORK}/merge-refused/merged.mdb")
  message(FATAL_ERROR "merge into refusing templates: exit ${rc}: ${err}; target ${kept}; beside it ${beside}")
endif()

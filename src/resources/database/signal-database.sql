-- The twenty tables of a channel signal database, with the columns the record sets bind. Column kinds:
-- whole numbers INTEGER; identifiers the database assigns INTEGER PRIMARY KEY AUTOINCREMENT (a new key is larger
-- than every key handed out before, also after the last row was deleted); texts TEXT COLLATE NOCASE (a filter on a
-- name matches whatever its case); flags INTEGER 0/1 (read as true when non-zero); measures REAL.
CREATE TABLE CommandId (MsgId INTEGER, ProtocolId INTEGER, MsgName TEXT COLLATE NOCASE,
                        Acronym TEXT COLLATE NOCASE, EmbeddedIDFlag INTEGER, DiagFlag INTEGER, RTR_bit INTEGER,
                        RepetationRate INTEGER, Comment TEXT COLLATE NOCASE, PrmMapID INTEGER, DataCount INTEGER);
CREATE TABLE DataTypes (DataTypeId INTEGER, Description TEXT COLLATE NOCASE);
CREATE TABLE EmbeddedId (MsgId INTEGER, ProtocolId INTEGER, EmbeddedId INTEGER, PrmMapId INTEGER,
                         EmbeddedDesc TEXT COLLATE NOCASE);
-- The place of a frame's multiplexor where its pages are not told apart by the first data byte: the DBC start bit,
-- the length (1 to 32 bits) and the byte order (1 Motorola, 0 Intel). Databases written before have no such table.
CREATE TABLE Multiplexor (MsgId INTEGER, ProtocolId INTEGER, StartBit INTEGER, LengthInBits INTEGER,
                          ByteOrder INTEGER);
CREATE TABLE Fun_extended_data (Functional_ID INTEGER, Extended_ID TEXT COLLATE NOCASE,
                                EID_Description TEXT COLLATE NOCASE);
CREATE TABLE HeaderDetails (ProtocolId INTEGER, StartBit INTEGER, LengthInBits INTEGER, Value INTEGER,
                            Description TEXT COLLATE NOCASE);
CREATE TABLE TvlVersion (TvlVersion TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE);
CREATE TABLE InterpList (InterpListId INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT COLLATE NOCASE);
CREATE TABLE Interpretations (InterpListId INTEGER, Value REAL, Interpretation TEXT COLLATE NOCASE);
CREATE TABLE ParameterMapDetails (PrmMapId INTEGER, StartByte INTEGER, StartBit INTEGER, ParamId INTEGER);
CREATE TABLE ParameterMaps (PrmMapId INTEGER PRIMARY KEY AUTOINCREMENT, PrmMapDescription TEXT COLLATE NOCASE);
CREATE TABLE Parameters (ParamId INTEGER PRIMARY KEY AUTOINCREMENT, ParameterName TEXT COLLATE NOCASE,
                         ParameterAcronym TEXT COLLATE NOCASE, LengthInBits INTEGER, DataTypeId INTEGER,
                         ParameterComment TEXT COLLATE NOCASE);
CREATE TABLE TypeAsciiDelimited (ParamID INTEGER, Delimeter TEXT COLLATE NOCASE);
CREATE TABLE TypeBitMapped (ParamId INTEGER, StartBitNumber INTEGER, ParamIdStateEncoded INTEGER);
CREATE TABLE TypeScaled (ParamId INTEGER, Resolution REAL, Offset REAL, LowerLimit REAL, UpperLimit REAL,
                         UserLowerLimit REAL, UserUpperLimit REAL, SignedFlag INTEGER, UnitId INTEGER,
                         DefaultValue REAL);
CREATE TABLE TypeSFP (ParamId INTEGER, UnitId INTEGER);
CREATE TABLE TypeStateEncoded (ParamID INTEGER, InterpListId INTEGER);
CREATE TABLE Units (UnitID INTEGER PRIMARY KEY AUTOINCREMENT, UnitDescript TEXT COLLATE NOCASE);
CREATE TABLE VirtualDevMap (VirtualDevId INTEGER PRIMARY KEY AUTOINCREMENT, VirtualDevName TEXT COLLATE NOCASE);
CREATE TABLE VirtualDevSig (VirtualDevId INTEGER, ParamId INTEGER);

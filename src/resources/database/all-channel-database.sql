-- The sixteen tables of the older signal database that keeps the frames of all channels in one file (a frame is
-- keyed by its identifier and its channel number). Column kinds as in signal-database.sql.
CREATE TABLE CommandId (Acronym TEXT COLLATE NOCASE, ChannelNo INTEGER, Comment TEXT COLLATE NOCASE,
                        DataCount INTEGER, DiagFlag INTEGER, ECANFLAG INTEGER, EmbeddedIdFlag INTEGER, MsgId INTEGER,
                        MsgName TEXT COLLATE NOCASE, PrmMapId INTEGER, RepetitionRate INTEGER, RTR_bit INTEGER);
CREATE TABLE DataTypes (DataTypeID INTEGER, Description TEXT COLLATE NOCASE);
CREATE TABLE InterpList (InterpListId INTEGER, Description TEXT COLLATE NOCASE);
CREATE TABLE Interpretations (InterpListId INTEGER, Value REAL, Interpretation TEXT COLLATE NOCASE);
CREATE TABLE Parameters (ParamId INTEGER PRIMARY KEY AUTOINCREMENT, ParameterName TEXT COLLATE NOCASE,
                         ParameterAcronym TEXT COLLATE NOCASE, LengthInBits INTEGER, DataTypeId INTEGER,
                         ParameterComment TEXT COLLATE NOCASE, SignalId INTEGER);
CREATE TABLE ParameterMaps (PrmMapId INTEGER, PrmMapDescript TEXT COLLATE NOCASE);
CREATE TABLE ParameterMapDetails (PrmMapId INTEGER, StartByte INTEGER, StartBit INTEGER, ParamId INTEGER);
CREATE TABLE TypeBitMapped (ParamId INTEGER, StartBitNumber INTEGER, ParamIdStateEncoded INTEGER);
CREATE TABLE TypeAsciiDelimited (ParamID INTEGER, Delimeter TEXT COLLATE NOCASE);
CREATE TABLE TypeScaled (ParamId INTEGER, Resolution REAL, Offset REAL, LowerLimit REAL, UpperLimit REAL,
                         UserLowerLimit REAL, UserUpperLimit REAL, SignedFlag INTEGER, UnitId INTEGER,
                         DefaultValue REAL);
CREATE TABLE TypeSFP (ParamId INTEGER, UnitId INTEGER);
CREATE TABLE TypeStateEncoded (ParamId INTEGER, InterpListId INTEGER);
CREATE TABLE Units (UnitID INTEGER PRIMARY KEY AUTOINCREMENT, UnitDescript TEXT COLLATE NOCASE);
CREATE TABLE EmbeddedId (MsgId INTEGER, ECANFLAG INTEGER, ChannelNo INTEGER, EmbeddedID INTEGER, PrmMapID INTEGER);
CREATE TABLE Channel (ChannelNo INTEGER, ChannelDesc TEXT COLLATE NOCASE);
CREATE TABLE Fun_extended_data (Functional_ID INTEGER, Extended_ID TEXT COLLATE NOCASE,
                                EID_Description TEXT COLLATE NOCASE);

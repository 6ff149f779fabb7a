object dmStock: TdmStock
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Height = 262
  Width = 380
  object dbStock: TIBDatabase
    DatabaseName = 'stocksrv:D:\IBData\STOCK.GDB'
    Params.Strings = (
      'user_name=STOCK'
      'password=parts2006'
      'lc_ctype=WIN1252')
    LoginPrompt = False
    DefaultTransaction = trStock
    IdleTimer = 0
    SQLDialect = 3
    TraceFlags = []
    Left = 32
    Top = 16
  end
  object trStock: TIBTransaction
    DefaultDatabase = dbStock
    DefaultAction = TACommitRetaining
    Params.Strings = (
      'read_committed'
      'rec_version'
      'nowait')
    AutoStopAction = saNone
    Left = 112
    Top = 16
  end
  object qryParts: TIBQuery
    Database = dbStock
    Transaction = trStock
    BufferChunks = 1000
    CachedUpdates = False
    SQL.Strings = (
      'select PART_NO, DESCRIPTION, ON_HAND'
      'from PARTS'
      'order by DESCRIPTION')
    UpdateObject = updParts
    Left = 32
    Top = 72
    object qryPartsPART_NO: TIntegerField
      FieldName = 'PART_NO'
      Origin = '"PARTS"."PART_NO"'
      Required = True
    end
    object qryPartsDESCRIPTION: TIBStringField
      FieldName = 'DESCRIPTION'
      Origin = '"PARTS"."DESCRIPTION"'
      Size = 60
    end
    object qryPartsON_HAND: TIntegerField
      FieldName = 'ON_HAND'
      Origin = '"PARTS"."ON_HAND"'
    end
  end
  object updParts: TIBUpdateSQL
    RefreshSQL.Strings = (
      'select PART_NO, DESCRIPTION, ON_HAND'
      'from PARTS where PART_NO = :PART_NO')
    ModifySQL.Strings = (
      'update PARTS set DESCRIPTION = :DESCRIPTION'
      'where PART_NO = :OLD_PART_NO')
    InsertSQL.Strings = (
      'insert into PARTS (PART_NO, DESCRIPTION)'
      'values (:PART_NO, :DESCRIPTION)')
    DeleteSQL.Strings = (
      'delete from PARTS where PART_NO = :OLD_PART_NO')
    Left = 112
    Top = 72
  end
  object dsParts: TDataSource
    DataSet = qryParts
    Left = 192
    Top = 72
  end
  object tblSuppliers: TIBTable
    Database = dbStock
    Transaction = trStock
    BufferChunks = 1000
    CachedUpdates = False
    IndexFieldNames = 'SUPPLIER_NO'
    ReadOnly = True
    TableName = 'SUPPLIERS'
    Left = 272
    Top = 72
  end
  object spAdjustStock: TIBStoredProc
    Database = dbStock
    Transaction = trStock
    StoredProcName = 'ADJUST_STOCK'
    Left = 32
    Top = 128
    ParamData = <
      item
        DataType = ftInteger
        Name = 'PART_NO'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'QTY'
        ParamType = ptInput
      end>
  end
  object sqlLog: TIBSQL
    Database = dbStock
    ParamCheck = True
    SQL.Strings = (
      'insert into STOCK_LOG (PART_NO, QTY, LOGGED_AT)'
      'values (:PART_NO, :QTY, current_timestamp)')
    Transaction = trStock
    Left = 112
    Top = 128
  end
  object scrUpgrade: TIBScript
    AutoDDL = True
    Database = dbStock
    Transaction = trStock
    Terminator = '^'
    Script.Strings = (
      'create table STOCK_LOG ('
      '  PART_NO integer not null,'
      '  QTY integer not null,'
      '  LOGGED_AT timestamp)^'
      'create index IX_STOCK_LOG on STOCK_LOG (PART_NO)^')
    Left = 192
    Top = 128
  end
end

object dmOrders: TdmOrders
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Height = 305
  Width = 414
  object dbOrders: TDatabase
    AliasName = 'ORDERDESK'
    DatabaseName = 'OrderDesk'
    LoginPrompt = False
    Params.Strings = (
      'SERVER NAME=dbserver:D:\Data\ORDERDESK.GDB'
      'USER NAME=ORDERS'
      'PASSWORD=desk2006'
      'SQLPASSTHRU MODE=SHARED AUTOCOMMIT')
    SessionName = 'Default'
    TransIsolation = tiReadCommitted
    Left = 32
    Top = 16
  end
  object qryCustomers: TQuery
    CachedUpdates = True
    DatabaseName = 'OrderDesk'
    RequestLive = True
    SQL.Strings = (
      'select CUSTNO, COMPANY, CITY, PHONE'
      'from CUSTOMER'
      'where COMPANY like :Pattern'
      'order by COMPANY')
    UpdateObject = updCustomers
    Left = 32
    Top = 72
    ParamData = <
      item
        DataType = ftString
        Name = 'Pattern'
        ParamType = ptInput
        Value = '%'
      end>
    object qryCustomersCUSTNO: TIntegerField
      DisplayLabel = 'No.'
      FieldName = 'CUSTNO'
      Required = True
    end
    object qryCustomersCOMPANY: TStringField
      DisplayLabel = 'Company'
      FieldName = 'COMPANY'
      Size = 40
    end
    object qryCustomersCITY: TStringField
      DisplayLabel = 'City'
      FieldName = 'CITY'
      Size = 30
    end
    object qryCustomersPHONE: TStringField
      DisplayLabel = 'Phone'
      FieldName = 'PHONE'
      Size = 20
    end
  end
  object updCustomers: TUpdateSQL
    ModifySQL.Strings = (
      'update CUSTOMER'
      'set COMPANY = :COMPANY, CITY = :CITY, PHONE = :PHONE'
      'where CUSTNO = :OLD_CUSTNO')
    InsertSQL.Strings = (
      'insert into CUSTOMER (CUSTNO, COMPANY, CITY, PHONE)'
      'values (:CUSTNO, :COMPANY, :CITY, :PHONE)')
    DeleteSQL.Strings = (
      'delete from CUSTOMER'
      'where CUSTNO = :OLD_CUSTNO')
    Left = 112
    Top = 72
  end
  object dsCustomers: TDataSource
    DataSet = qryCustomers
    Left = 192
    Top = 72
  end
  object tblOrders: TTable
    DatabaseName = 'OrderDesk'
    IndexFieldNames = 'CUSTNO;SALEDATE'
    MasterFields = 'CUSTNO'
    MasterSource = dsCustomers
    TableName = 'ORDERS'
    Left = 32
    Top = 128
  end
  object dsOrders: TDataSource
    DataSet = tblOrders
    Left = 112
    Top = 128
  end
  object spNextOrderNo: TStoredProc
    DatabaseName = 'OrderDesk'
    StoredProcName = 'NEXT_ORDER_NO'
    Left = 192
    Top = 128
    ParamData = <
      item
        DataType = ftInteger
        Name = 'ORDER_NO'
        ParamType = ptOutput
      end>
  end
  object wwqCities: TwwQuery
    DatabaseName = 'OrderDesk'
    SQL.Strings = (
      'select distinct CITY from CUSTOMER'
      'where CITY is not null'
      'order by CITY')
    ValidateWithMask = True
    Left = 32
    Top = 184
  end
  object tblArchive: TTable
    DatabaseName = 'ODARCHIVE'
    TableName = 'ORDARCH.DB'
    TableType = ttParadox
    Left = 112
    Top = 240
  end
  object bmArchive: TBatchMove
    Destination = tblArchive
    Mode = batAppend
    Source = tblOrders
    Left = 32
    Top = 240
  end
end

object dmOrders: TdmOrders
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Height = 305
  Width = 414
  object dbOrders: TVRXConnection
    LoginPrompt = False
    Username = 'ORDERS'
    Password = 'desk2006'
    Server = 'dbserver:D:\Data\ORDERDESK.GDB'
    Left = 32
    Top = 16
  end
  object qryCustomers: TVRXQuery
    CachedUpdates = True
    Connection = dmOrders.dbOrders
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
    AutoCommit = True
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
  object updCustomers: TVRXUpdateSQL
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
  object tblOrders: TVRXTable
    Connection = dmOrders.dbOrders
    DetailFields = 'CUSTNO;SALEDATE'
    MasterFields = 'CUSTNO'
    MasterSource = dsCustomers
    TableName = 'ORDERS'
    Left = 32
    Top = 128
    AutoCommit = True
  end
  object dsOrders: TDataSource
    DataSet = tblOrders
    Left = 112
    Top = 128
  end
  object spNextOrderNo: TVRXStoredProc
    Connection = dmOrders.dbOrders
    StoredProcName = 'NEXT_ORDER_NO'
    Left = 192
    Top = 128
    ParamData = <
      item
        DataType = ftInteger
        Name = 'ORDER_NO'
        ParamType = ptOutput
      end>
    AutoCommit = True
  end
  object wwqCities: TVRXQuery
    Connection = dmOrders.dbOrders
    SQL.Strings = (
      'select distinct CITY from CUSTOMER'
      'where CITY is not null'
      'order by CITY')
    Left = 32
    Top = 184
    AutoCommit = True
  end
  object tblArchive: TVRXTable
    TableName = 'ORDARCH.DB'
    Left = 112
    Top = 240
    AutoCommit = True
  end
  object bmArchive: TQKBatchMove
    Destination = tblArchive
    Mode = batAppend
    Source = tblOrders
    Left = 32
    Top = 240
  end
end

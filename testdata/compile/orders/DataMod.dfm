object dmOrders: TdmOrders
  OldCreateOrder = False
  Left = 200
  Top = 120
  Height = 220
  Width = 300
  object dbOrders: TDatabase
    AliasName = 'ORDERSRV'
    DatabaseName = 'ORDERS'
    LoginPrompt = False
    SessionName = 'Default'
    Left = 24
    Top = 16
  end
  object qryOrders: TQuery
    DatabaseName = 'ORDERS'
    RequestLive = True
    SQL.Strings = (
      'select * from ORDERS where CUSTOMER like :CUSTOMER')
    UpdateObject = updOrders
    Left = 104
    Top = 16
  end
  object tblItems: TTable
    DatabaseName = 'ORDERS'
    IndexFieldNames = 'ORDERNO'
    TableName = 'ITEMS'
    Left = 104
    Top = 72
  end
  object updOrders: TUpdateSQL
    ModifySQL.Strings = (
      'update ORDERS set SHIPPED = :SHIPPED where ORDERNO = :OLD_ORDERNO')
    Left = 184
    Top = 16
  end
  object dsOrders: TDataSource
    DataSet = qryOrders
    Left = 184
    Top = 72
  end
end

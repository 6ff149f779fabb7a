object dmCustomers: TdmCustomers
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Height = 200
  Width = 300
  object dbMain: TVRXConnection
    LoginPrompt = False
    Username = 'CLERK'
    Password = 'secret'
    Server = 'dbhost:/data/cust.gdb'
    Left = 24
    Top = 16
  end
  object qryCustomers: TVRXQuery
    Connection = dmCustomers.dbMain
    SQL.Strings = (
      'select CUSTNO, COMPANY from CUSTOMER')
    Left = 24
    Top = 72
    AutoCommit = True
  end
end

object dmCustomers: TdmCustomers
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Height = 200
  Width = 300
  object dbMain: TDatabase
    AliasName = 'CUSTDB'
    DatabaseName = 'MyAlias'
    LoginPrompt = False
    Params.Strings = (
      'SERVER NAME=dbhost:/data/cust.gdb'
      'USER NAME=CLERK'
      'PASSWORD=secret')
    SessionName = 'Default'
    Left = 24
    Top = 16
  end
  object qryCustomers: TQuery
    DatabaseName = 'MyAlias'
    SQL.Strings = (
      'select CUSTNO, COMPANY from CUSTOMER')
    Left = 24
    Top = 72
  end
end

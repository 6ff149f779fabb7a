object frmUnix: TfrmUnix
  Caption = 'Unix'
  object Table1: TVRXTable
    TableName = 'CUSTOMER'
    AutoCommit = True
  end
end

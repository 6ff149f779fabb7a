inherited frmDamaged: TfrmDamaged
  Caption = 'Orders
  inherited qryBase: TQuery
    DatabaseName = 'Shop'
  end
  object qryA: TVRXQuery
    SQL.Strings = (
      'select 1')
    AutoCommit = True
  end
end
end
object qryB: TVRXQuery
  AutoCommit = True
end
